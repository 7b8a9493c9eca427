// Following the parent process: a pidfd that becomes readable once the parent has ended.
#ifndef LUMVEX_ZVBASEUTILS_H
#define LUMVEX_ZVBASEUTILS_H

#include "base/zvutils.h"

class ZVBaseUtils
{
public:
    // Stores a handle to the parent process in *handle, or leaves it untouched. Returns 1 when the lookup could not
    // start, 0 otherwise (also when the parent could not be opened).
    static int getParentProcess(zv_handle *handle);
    // 1 when the process has ended, 0 while it runs or when its state cannot be read.
    static int isProcessRunning(zv_handle handle);
};

#endif
