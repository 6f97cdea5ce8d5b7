// Whether a report or a plot may take the place of what stands at a path: only
// a regular file is ever replaced, through a link too, and a path where
// nothing stands yet is written anew.
#pragma once

#include <QString>

namespace bolt::plots {

// False for a directory, a FIFO, a socket or a device (or a link to one), and
// for a link that leads round in a loop, which names no file at all.
bool may_replace(const QString& path);

} // namespace bolt::plots
