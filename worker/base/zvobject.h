/*
 * Gives derived classes a virtual destructor, so deleting one through a base pointer runs its own
 * destructor.
 */
#ifndef LUMVEX_ZVOBJECT_H
#define LUMVEX_ZVOBJECT_H

class ZVObject
{
public:
    virtual ~ZVObject() = default;
};

#endif
