#pragma once

// Every record, enumeration and list interface exchanged with the conference engine.
// Plain C++17 without Qt: the engine libraries compile these headers too.

#include "zvsdk/zvenums.h"
#include "zvsdk/zvtext.h"
#include "zvsdk/zvcallrecords.h"
#include "zvsdk/zvmediarecords.h"
#include "zvsdk/zvlayoutrecords.h"
#include "zvsdk/zvcontentrecords.h"
#include "zvsdk/zvstatsrecords.h"
#include "zvsdk/zvaccountrecords.h"
#include "zvsdk/zvcollections.h"
