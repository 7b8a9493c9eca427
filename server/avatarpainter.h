#pragma once

#include <QByteArray>

#include <cstdint>

namespace qvserver {

// Draws a person's picture (JPEG) from their id: a head and shoulders on a colour of their own, so every
// account and contact has a picture that tells them apart without any image file.
class AvatarPainter
{
public:
    static QByteArray jpeg(uint64_t userId, int size = 128);
};

} // namespace qvserver
