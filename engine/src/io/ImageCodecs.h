// The PNG and JPEG codecs behind Image: whole pictures between encoded bytes and RGBA8888 pixels
// (rows top-down). They report problems through `error` and never log themselves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::imagecodec {

struct Decoded {
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
};

// The size limit of Image for picture files, checked by the decoders before they allocate.
bool isAcceptableFileSize(long long width, long long height, std::string& error);

bool looksLikePng(const std::uint8_t* data, std::size_t size);
bool looksLikeJpeg(const std::uint8_t* data, std::size_t size);

bool decodePng(const std::uint8_t* data, std::size_t size, Decoded& out, std::string& error);
bool decodeJpeg(const std::uint8_t* data, std::size_t size, Decoded& out, std::string& error);

bool encodePng(const std::uint8_t* rgba, int width, int height, bool keepAlpha, std::vector<std::uint8_t>& out,
               std::string& error);
bool encodeJpeg(const std::uint8_t* rgba, int width, int height, int quality, std::vector<std::uint8_t>& out,
                std::string& error);

}  // namespace engine::imagecodec
