#pragma once

#include <QString>

// Gives a control its component name, by which rights and tests find it.
template <class W>
W *Named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}
