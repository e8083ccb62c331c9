#pragma once

#include "Msg.h"

#include <QStringList>

// The texts of the messages and questions shown so far, in order.
inline QStringList askedTexts()
{
    QStringList texts;
    for (const Msg::Asked &a : Msg::asked())
        texts << a.text;
    return texts;
}
