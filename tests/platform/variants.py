#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: The boltcheck authors
"""Writes a CSV of field texts that feeds all four checks through `--csv`.

  variants.py ROWS SEED > variants.csv

Each row varies every field around its default, over several decades and
with from one to twenty significant digits, and now and then puts in a text
where the number rules and the arithmetic have a decision to make: zeros,
signs, exponents at the ends of the double and extended ranges, subnormals,
halfway points between doubles, blanks, and texts that are no number. The
same ROWS and SEED give the same bytes on every machine.
"""
import random
import sys

# The input fields with their default texts, as `boltcheck fields` lists them.
FIELDS = [
    ("Edit1", "3200"), ("Edit2", "1.957"), ("Edit3", "1.205"), ("Edit4", "0.439"),
    ("Edit5", "52.5"), ("Edit6", "184"), ("Edit7", "29.5"), ("Edit8", "1.7"),
    ("Edit9", "12"), ("Edit10", "76400"), ("Edit12", "130"), ("Edit13", "97.5"),
    ("Edit14", "6"), ("Edit15", "12"), ("Edit16", "73100"), ("Edit17", "27.5"),
    ("Edit18", "2.2"), ("Edit19", "2"), ("Edit20", "16"), ("Edit21", "130000"),
    ("Edit22", "96"), ("Edit23", "240"), ("Edit25", "2.82"), ("Edit26", "1.4"),
    ("Edit27", "43.96"), ("Edit28", "98.18"), ("Edit30", "14"), ("Edit31", "6"),
    ("Edit32", "81200"),
]

EDGE_TEXTS = [
    "0", "-0", "0.0", "-1", "1", "2", "4", "5", "7", "1e308", "1.7976931348623157e308",
    "1.7976931348623158e308", "1e309", "1e-308", "2.2250738585072014e-308", "4e-320",
    "4.9406564584124654e-324", "2.4703282292062327e-324", "1e-400", "1e4932", "1.2e4932",
    "1e5000", "1e-4999", " 12 ", "5.", ".5", ".", "1e", "+3", "abc", "", "1,5", "0x10",
    "9007199254740993", "9007199254740992.5", "0.1000000000000000055511151231257827",
    "1.00000000000000011102230246251565404236316680908203125", "123456789012345678901234",
]


def varied(random_source, default):
    value = float(default) * random_source.uniform(0.2, 5.0)
    if random_source.random() < 0.1:
        value *= 10.0 ** random_source.randint(-12, 12)
    digits = random_source.randint(1, 20)
    text = "%.*g" % (digits, value)
    return text.replace("e+", "e")


def main():
    rows = int(sys.argv[1])
    random_source = random.Random(int(sys.argv[2]))
    out = sys.stdout
    out.write(",".join(name for name, _ in FIELDS) + "\n")
    for _ in range(rows):
        texts = []
        for name, default in FIELDS:
            roll = random_source.random()
            if roll < 0.02:
                text = random_source.choice(EDGE_TEXTS)
            elif roll < 0.35:
                text = default
            elif name in ("Edit14", "Edit19", "Edit31") and roll < 0.6:
                text = str(random_source.randint(1, 12))
            else:
                text = varied(random_source, default)
            if "," in text:
                text = '"' + text + '"'
            texts.append(text)
        out.write(",".join(texts) + "\n")


if __name__ == "__main__":
    main()
