#pragma once
// Small bodies as servers send them compressed: the text "Hello, compressed world! " twenty times
// (500 bytes) compressed with gzip and with brotli; and any text compressed with zlib.
#include <zlib.h>

#include <string>

namespace tramel {

// `bytes` compressed by zlib with `windowBits`: 16 + 15 gzip, 15 a zlib stream, -15 bare deflate data.
inline std::string Compressed(const std::string& bytes, int windowBits = 16 + MAX_WBITS) {
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    std::string packed(deflateBound(&z, bytes.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(packed.data());
    z.avail_out = static_cast<uInt>(packed.size());
    deflate(&z, Z_FINISH);
    packed.resize(z.total_out);
    deflateEnd(&z);
    return packed;
}

inline constexpr unsigned char kGzipped[] = {

    0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x03, 0xf3, 0x48, 0xcd, 0xc9, 0xc9, 0xd7, 0x51,
    0x48, 0xce, 0xcf, 0x2d, 0x28, 0x4a, 0x2d, 0x2e, 0x4e, 0x4d, 0x51, 0x28, 0xcf, 0x2f, 0xca, 0x49, 0x51,
    0x54, 0xf0, 0x18, 0x95, 0x18, 0xae, 0x12, 0x00, 0x17, 0x76, 0x85, 0x52, 0xf4, 0x01, 0x00, 0x00};
// The same text compressed with brotli.
inline constexpr unsigned char kBrotli[] = {0x1b, 0xf3, 0x01, 0x20, 0x8c, 0x54, 0xb5, 0xbf, 0x06, 0x19,
                                            0x6b, 0x7b, 0x13, 0x21, 0x39, 0x48, 0x27, 0x94, 0xa5, 0x85,
                                            0xc4, 0xb2, 0xb4, 0x9a, 0xd7, 0x52, 0xe0, 0x4a, 0x0c};

}  // namespace tramel
