#pragma once

// Qt meta-type declaration of the whiteboard connection state, which travels in queued signals beside the
// messaging records (declared in zvmetatypes.h).

#include "kxsdk/isltengine.h"

#include <QMetaType>

Q_DECLARE_METATYPE(sl::SLT_CONNECTION_STATUS)
