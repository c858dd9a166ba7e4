#pragma once

#include <QObject>
#include <QString>
#include <QtGlobal>

namespace testsupport {

// The child of `parent` of type T and this object name, as a user's tool or a screen reader
// finds a control; the test program stops where there is none.
template <typename T> T &named(const QObject &parent, const QString &name)
{
    T *child = parent.findChild<T *>(name);
    if (!child)
        qFatal("no %s named %s", T::staticMetaObject.className(), qPrintable(name));
    return *child;
}

} // namespace testsupport
