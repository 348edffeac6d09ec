#pragma once

// The button images and the program icon as pixels compiled into the program
// (made from resources/ by tools/images/embed.cpp when it is built): shown
// without reading a file or asking Qt's image plugins to decode one.

#include <cstdint>
#include <string_view>

namespace embedded {

struct Image {
    const char* Name;  // "buttons/start", "icon/48"
    int Width;
    int Height;
    const std::uint32_t* Pixels;  // premultiplied ARGB32, row after row
};

const Image* Find(std::string_view Name);  // nullptr for an unknown name

}  // namespace embedded
