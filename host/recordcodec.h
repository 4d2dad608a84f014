// The record file's byte coding: little-endian integers, IEEE singles, u16-length texts,
// and the refusal every reader check ends in. Shared by the parts of the record file
// (recordfile.cpp, recordarrays.cpp); not for use outside host/.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "host/record.h"
#include "host/recordfile.h"
#include "host/recordlayout.h"

namespace oredit::recordcodec {

[[noreturn]] inline void refuse(const std::string& why) {
    throw RecordFileError(why);
}

inline bool allZeroBytes(const std::uint8_t* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (p[i] != 0) return false;
    return true;
}

class Writer {
  public:
    std::string out;
    void u8(int v) { out.push_back(static_cast<char>(v & 0xFF)); }
    void u16(int v) {
        u8(v);
        u8(v >> 8);
    }
    void u32(std::uint32_t v) {
        for (int s = 0; s < 32; s += 8)
            u8(static_cast<int>(v >> s));
    }
    void i16(int v, const char* what) {
        if (v < -32768 || v > 32767)
            refuse(std::string("cannot write the record: ") + what + " is out of 16-bit range");
        u16(v & 0xFFFF);
    }
    void f32(float f) {
        std::uint32_t b;
        std::memcpy(&b, &f, 4);
        u32(b);
    }
    void raw(const std::uint8_t* p, std::size_t n) {
        out.append(reinterpret_cast<const char*>(p), n);
    }
    void text(const std::string& s) {
        if (s.size() > kMaxTextBytes)
            refuse("cannot write the record: a text is longer than 1000 bytes");
        u16(static_cast<int>(s.size()));
        out += s;
    }
};

class Reader {
  public:
    explicit Reader(const std::string& d) : d_(d) {}
    std::size_t left() const { return d_.size() - pos_; }
    void need(std::size_t n, const char* what) {
        if (left() < n) refuse(std::string("record file is truncated (in ") + what + ")");
    }
    int u8(const char* what) {
        need(1, what);
        return static_cast<unsigned char>(d_[pos_++]);
    }
    int u16(const char* what) {
        need(2, what);
        int v =
            static_cast<unsigned char>(d_[pos_]) | (static_cast<unsigned char>(d_[pos_ + 1]) << 8);
        pos_ += 2;
        return v;
    }
    int i16(const char* what) {
        int v = u16(what);
        return v >= 0x8000 ? v - 0x10000 : v;
    }
    std::uint32_t u32(const char* what) {
        need(4, what);
        std::uint32_t v = 0;
        for (int s = 0; s < 4; ++s)
            v |= std::uint32_t{static_cast<unsigned char>(d_[pos_ + s])} << (8 * s);
        pos_ += 4;
        return v;
    }
    float f32(const char* what) {
        std::uint32_t b = u32(what);
        float f;
        std::memcpy(&f, &b, 4);
        return f;
    }
    const std::uint8_t* bytes(std::size_t n, const char* what) {
        need(n, what);
        const auto* p = reinterpret_cast<const std::uint8_t*>(d_.data() + pos_);
        pos_ += n;
        return p;
    }
    std::vector<std::uint8_t> raw(std::size_t n, const char* what) {
        const std::uint8_t* p = bytes(n, what);
        return {p, p + n};
    }
    std::string text(const char* what) {
        std::size_t n = static_cast<std::size_t>(u16(what));
        if (n > kMaxTextBytes)
            refuse(std::string("record file has an over-long text (in ") + what + ")");
        const std::uint8_t* p = bytes(n, what);
        return {reinterpret_cast<const char*>(p), n};
    }

  private:
    const std::string& d_;
    std::size_t pos_ = 0;
};

// The arrays of a sized record in layout order: writes them; reads them for the sizes
// `z` the header gave (every header is checked and the file's length against the stored
// elements before any array is allocated); checks the coefficient rows and the free list.
void writeArrays(Writer& w, const HostRecord& rec);
void readArrays(Reader& r, HostRecord& rec, const LayoutSizes& z);
void checkNodes(const HostRecord& rec, int varCap);

}  // namespace oredit::recordcodec
