// The four joints' steps, as their formulas are written: left to right within a
// step at extended precision, each named quantity held as a double, the
// decimal constants at extended precision.
#include "checks/check_specs.h"
#include "tests/differential/model_steps.h"
#include "tests/differential/reference_reading.h"

namespace bolt::differential {
namespace {

using Ending = ModelOutcome::Ending;

constexpr Extended kPi = kExtendedPi;

// Sets all the fields of a finished run together. The torque text defaults to empty, which is how
// the unsafe branches leave it.
void result(ModelOutcome& outcome, bool safe, std::string line, std::string torque = {}) {
    outcome.ending = Ending::Result;
    outcome.safe = safe;
    outcome.verdict_line = std::move(line);
    outcome.torque_text = std::move(torque);
}

// With the caption "Bar" a typed 100 becomes 1.02 * 100 / 100 = 1.02; under another caption the
// number is taken as typed. The result is still extended, so callers hold it as p before using it,
// and that rounding to double is part of the model.
Extended pressure_in_kgf_per_mm2(const ModelSteps& steps, double typed) {
    return steps.pressure_in_bar() ? 1.02_ext * typed / 100 : typed;
}

} // namespace

// The reads come first and in a fixed order: with two unreadable fields, the earlier read throws
// and its text is the one named in the fault. After that each formula works from the held doubles,
// so swapping a held value for its unrounded expression could change the last digits of k.
ModelOutcome conrod_model(const CheckInputs& inputs, std::string_view separator) {
    return run_model(inputs, separator, [](ModelSteps& steps, ModelOutcome& outcome) {
        const double n = steps.read(Field::RatedSpeed);
        const double n13 = steps.hold("n13", n * 1.3_ext);
        const double G_rec = steps.read(Field::ReciprocatingWeight);
        const double G_rot = steps.read(Field::RodRotatingWeight);
        const double G_cap = steps.read(Field::RodCapWeight);
        const double r = steps.read(Field::CrankRadius);
        const double L = steps.read(Field::RodLength);
        const double b = steps.read(Field::BigEndShellWidth);
        const double t = steps.read(Field::BigEndShellBackThickness);
        const double d = steps.read(Field::RodBoltDiameter);
        const double F = steps.read(Field::RodBoltProofLoad);

        // A speed of 2000 gives n13 = 2600, so 2.6 here and 6.76 once squared. This quotient and
        // the two terms below stay extended; rounding happens only when P is held.
        const Extended n13_thousands = n13 / 1000.0_ext;
        const Extended speed_term = n13_thousands * n13_thousands * 1.12_ext * r;
        // Widening G_rot makes the subtraction extended; two plain doubles would be subtracted and
        // rounded as doubles first. An L of zero faults inside divide.
        const Extended weight_term = (Extended{G_rot} - G_cap) + (steps.divide(r, L) + 1) * G_rec;
        const double P = steps.hold("P", speed_term * weight_term);
        const double P_b = steps.hold("P_b", P / 2.0_ext);
        const double S = steps.hold("S", 44.0_ext * t * b);
        const double S_b = steps.hold("S_b", S / 2.0_ext);
        const double Q0 = steps.hold("Q0", 0.7_ext * F / 9.8_ext);
        // Half of S is taken off Q0 before the division by half of P. A speed of 0 makes P_b zero,
        // so this step ends in a fault instead of an infinite factor.
        const double k = steps.hold("k", steps.divide(Extended{Q0} - S_b, P_b));
        // Returning here leaves k as the last held value: M is neither computed nor recorded for
        // an unsafe joint.
        if (!factor_passes(CheckKind::Conrod, k)) {
            result(outcome, false, "连杆螺栓不安全!");
            return;
        }
        std::string line = "连杆安全系数为" + steps.factor_text(k, 2) +
                           std::string(conrod::kCriterion.verdict.threshold) + "，所以：安全!";
        // With F = 98000, Q0 is 7000, and d = 14 then gives 0.2 * 7000 * 14 * 9.8 / 1000 = 192.08.
        const double M = steps.hold("M", 0.2_ext * Q0 * d * 9.8_ext / 1000);
        result(outcome, true, std::move(line), steps.torque_text(M));
    });
}

// k is computed before the required factor K is settled, so a fault in the arithmetic ends the run
// before the question is marked as asked.
ModelOutcome head_model(const CheckInputs& inputs, std::string_view separator,
                        const Answers& answers) {
    return run_model(inputs, separator, [&](ModelSteps& steps, ModelOutcome& outcome) {
        // Stays at -1 when the question is asked and the answers carry no typed factor; that value
        // is then held and compared like another K.
        double K = -1.0;
        const double F = steps.read(Field::HeadBoltProofLoad);
        const double z = steps.read(Field::HeadBoltCount);
        const double D_h = steps.read(Field::HeadPressureFaceDiameter);
        const double d = steps.read(Field::HeadBoltDiameter);
        const double typed_p = steps.read(Field::FiringPressure);

        const double p = steps.hold("p", pressure_in_kgf_per_mm2(steps, typed_p));
        const Extended face_radius = D_h / 2.0_ext;
        const double P_g = steps.hold("P_g", face_radius * face_radius * kPi * p);
        const double Q = steps.hold("Q", 0.7_ext * z * F / 9.8_ext);
        const double k = steps.hold("k", steps.divide(Q, P_g));

        // Exact comparison on the double that was read: 6 requires 3, 4 requires 4, and another
        // count, 5 or 4.5 for instance, leads to the question.
        if (z == 6) {
            K = 3.0;
        } else if (z == 4) {
            K = 4.0;
        } else {
            outcome.asks_factor = true;
            if (answers.typed_factor) {
                const ReferenceReading typed =
                    reference_read(*answers.typed_factor, steps.separator());
                // An unusable answer ends the run without a result and without a fault, even when
                // the number is beyond double range, where a field read would throw an overflow.
                // The values up to k remain in the held list, but K is not added.
                if (typed.status != ReadStatus::Number) {
                    outcome.ending = Ending::NoResult;
                    return;
                }
                K = typed.value;
            }
        }
        // Held before the comparison, so K is recorded for safe and unsafe joints alike.
        steps.hold("K", K);

        if (!factor_passes(CheckKind::Head, k, K)) {
            result(outcome, false, "缸盖螺栓不安全!");
            return;
        }
        std::string line = "缸盖螺栓安全系数为" + steps.factor_text(k, 2) + ">" +
                           steps.factor_text(K, 1) + "，所以：安全!";
        // Q covers all z bolts, so it is divided by z again: z = 4 and F = 98000 give Q = 28000,
        // then 0.2 * 28000 / 4 = 1400 before the diameter is applied.
        const double M = steps.hold("M", steps.divide(0.2_ext * Q, z) * d * 9.8_ext / 1000);
        result(outcome, true, std::move(line), steps.torque_text(M));
    });
}

// The confirmation precedes every read. A refusal therefore ends with no result and no held
// values, even if fields are unreadable.
ModelOutcome main_bearing_model(const CheckInputs& inputs, std::string_view separator,
                                const Answers& answers) {
    return run_model(inputs, separator, [&](ModelSteps& steps, ModelOutcome& outcome) {
        outcome.asks_confirmation = true;
        // Quotes the pressure field's raw text, not a parsed number, so unreadable text still
        // appears in the question and faults only after it is confirmed.
        outcome.confirmation_text =
            "最大爆发压力值是" + inputs.text(Field::FiringPressure) + inputs.unit_caption() +
            "吗?\r如果是，继续计算；\r如果否，请在光标处，输入最大爆发压力值！";
        if (!answers.confirms_pressure) {
            outcome.ending = Ending::NoResult;
            return;
        }
        const double typed_p = steps.read(Field::FiringPressure);
        // Held before the remaining fields are read, so an overflow in p is reported ahead of an
        // unreadable width or count.
        const double p = steps.hold("p", pressure_in_kgf_per_mm2(steps, typed_p));
        const double B = steps.read(Field::MainShellBackWidth);
        const double t = steps.read(Field::MainShellBackThickness);
        const double z = steps.read(Field::MainBoltCount);
        const double d = steps.read(Field::MainBoltDiameter);
        const double F = steps.read(Field::MainBoltProofLoad);
        const double D = steps.read(Field::CylinderBore);

        const Extended bore_radius = D / 2.0_ext;
        const double P_g = steps.hold("P_g", bore_radius * bore_radius * kPi * p);
        // A bolt count of zero first shows up here as a zero divisor; the step for S would meet it
        // too, but later.
        const double P_b = steps.hold("P_b", steps.divide(P_g, z * 2.0_ext));
        // B = 30, t = 2 and z = 2 give 30 * 2 * 44 / 2 = 1320. Widening B keeps the whole product
        // extended.
        const double S = steps.hold("S", steps.divide(Extended{B} * t * 44, z));
        const double Q0 = steps.hold("Q0", 0.7_ext * F / 9.8_ext);
        const double k = steps.hold("k", steps.divide(Extended{Q0} - S, P_b));
        if (!factor_passes(CheckKind::MainBearing, k)) {
            result(outcome, false, "主轴承螺栓不安全!");
            return;
        }
        std::string line = "主轴承螺栓安全系数为" + steps.factor_text(k, 2) +
                           std::string(main_bearing::kCriterion.verdict.threshold) +
                           "，所以：安全!";
        const double M = steps.hold("M", 0.2_ext * Q0 * d * 9.8_ext / 1000);
        result(outcome, true, std::move(line), steps.torque_text(M));
    });
}

ModelOutcome flywheel_model(const CheckInputs& inputs, std::string_view separator) {
    return run_model(inputs, separator, [](ModelSteps& steps, ModelOutcome& outcome) {
        const double T = steps.read(Field::MaxTorque);
        const double k_T = steps.read(Field::InstantTorqueCoefficient);
        const double k_A = steps.read(Field::AdditionalLoadFactor);
        const double A = steps.read(Field::FlangeDiameterA);
        const double C = steps.read(Field::FlangeDiameterC);
        const double d = steps.read(Field::FlywheelBoltDiameter);
        const double z = steps.read(Field::FlywheelBoltCount);
        const double F = steps.read(Field::FlywheelBoltProofLoad);

        // T = 98 with k_T = 2 gives 20; the next step adds T / 9.8 = 10 to it and scales the sum,
        // 30, by k_A.
        const double T_f = steps.hold("T_f", Extended{k_T} * T / 9.8_ext);
        const double M_d = steps.hold("M_d", (T / 9.8_ext + T_f) * k_A);
        const Extended r = A / 2.0_ext;
        const Extended R = C / 2.0_ext;
        const Extended squares = R * R - r * r;
        const Extended torque_term = 1.5_ext * M_d / 0.2_ext;
        const Extended carried = squares * torque_term;
        const Extended cubes = R * R * R - r * r * r;
        // Diameters of 80 and 100 give squares of 900 and cubes of 61000. Equal diameters make
        // both zero, and divide reports that as an invalid operation, not a division by zero.
        const double W = steps.hold("W", steps.divide(carried, cubes) * 1000);
        const double Q = steps.hold("Q", 0.7_ext * z * F / 9.8_ext);
        const double k = steps.hold("k", steps.divide(Q, W));
        if (!factor_passes(CheckKind::Flywheel, k)) {
            result(outcome, false, "飞轮螺栓不安全!");
            return;
        }
        std::string line = "飞轮螺栓安全系数为" + steps.factor_text(k, 2) +
                           std::string(flywheel::kCriterion.verdict.threshold) + "，所以：安全!";
        const double M = steps.hold("M", steps.divide(0.2_ext * Q, z) * d * 9.8_ext / 1000);
        result(outcome, true, std::move(line), steps.torque_text(M));
    });
}

} // namespace bolt::differential
