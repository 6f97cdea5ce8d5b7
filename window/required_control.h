// A control the window was built to have, found by its object name. One that
// is missing means a field or a label has no place in the window's layout: the
// program stops at start-up and says which control it lacks, in every build,
// instead of working on with a null pointer.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QtGlobal>

namespace bolt::window {

template <class Control>
Control& required_control(const QObject& parent, const QString& name,
                          Qt::FindChildOptions options = Qt::FindChildrenRecursively) {
    auto* control = parent.findChild<Control*>(name, options);
    if (control == nullptr) {
        qFatal("the window has no control named %s under %s", name.toUtf8().constData(),
               parent.objectName().toUtf8().constData());
    }
    return *control;
}

} // namespace bolt::window
