#pragma once

// Every record, enumeration and list interface exchanged with the conference engine.
// Plain C++17 without Qt: the engine libraries compile these headers too.

#include "models/engine/sdk/zvenums.h"
#include "models/engine/sdk/zvtext.h"
#include "models/engine/sdk/zvcallrecords.h"
#include "models/engine/sdk/zvmediarecords.h"
#include "models/engine/sdk/zvlayoutrecords.h"
#include "models/engine/sdk/zvcontentrecords.h"
#include "models/engine/sdk/zvstatsrecords.h"
#include "models/engine/sdk/zvaccountrecords.h"
#include "models/engine/sdk/zvcollections.h"
