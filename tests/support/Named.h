#pragma once

#include <QAnyStringView>
#include <QObject>
#include <QString>
#include <QtGlobal>

namespace testsupport {

// The child of `parent` of type T and this object name, as a user's tool or a screen reader
// finds a control; the test program stops where there is none. The name is taken as a view,
// not a QString, so that the reference returned is never thought to bind a temporary.
template <typename T> T &named(const QObject &parent, QAnyStringView name)
{
    T *child = parent.findChild<T *>(name.toString());
    if (!child)
        qFatal("no %s named %s", T::staticMetaObject.className(), qPrintable(name.toString()));
    return *child;
}

} // namespace testsupport
