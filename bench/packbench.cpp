// packbench: reads a model as modelbench does, then times packColumns and countNonzeros
// on it, each call alone, and prints a digest of everything the packing leaves, so two
// builds can be compared on the same file:
//   packbench [--mps] FILE [--calls N] [--after-read]
// The calls run in turns with a pass over 2 MB of other memory between them, so each call
// finds its arrays out of the core's cache; the medians are printed in microseconds. With
// --after-read one packing and one count run straight after the read, as in a read and
// write, the packing arrays still without element memory.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "host/errors.h"
#include "host/record.h"
#include "modelfile/fileio.h"
#include "modelfile/mps.h"
#include "modelfile/native.h"

namespace {

template <class T>
void digestArray(std::uint64_t& h, const oredit::Array1<T>& a) {
    for (int i = 1; i <= a.size(); ++i) {
        T x = a(i);
        unsigned char b[sizeof(T)];
        std::memcpy(b, &x, sizeof(T));
        for (unsigned char c : b)
            h = (h ^ c) * 0x100000001B3ull;
    }
}

int usage() {
    std::fprintf(stderr, "usage: packbench [--mps] FILE [--calls N] [--after-read]\n");
    return 2;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    bool mps = false;
    bool afterRead = false;
    int calls = 200;
    std::string in;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--mps")
            mps = true;
        else if (a == "--after-read")
            afterRead = true;
        else if (a == "--calls" && i + 1 < argc)
            calls = std::max(1, std::atoi(argv[++i]));
        else if (in.empty() && !a.empty() && a[0] != '-')
            in = a;
        else
            return usage();
    }
    if (in.empty()) return usage();
    oredit::HostRecord rec(oredit::EditorKind::Orvane);
    try {
        std::string text = oredit::readWholeFile(in);
        if (mps)
            oredit::readMpsText(text, rec);
        else if (oredit::readNativeModel(text, rec).status != oredit::NativeReadStatus::Read)
            return std::fprintf(stderr, "packbench: %s is not a model file\n", in.c_str()), 1;
    } catch (const oredit::EditorError& e) {
        return std::fprintf(stderr, "packbench: error %d: %s\n", e.code(), e.what()), 1;
    }
    std::vector<unsigned char> other(2u << 20, 1);
    auto evict = [&other]() {
        for (std::size_t i = 0; i < other.size(); i += 64)
            other[i] = static_cast<unsigned char>(other[i] + 1);
    };
    using Clock = std::chrono::steady_clock;
    std::vector<double> packUs, countUs;
    int packed = 0, counted = 0;
    if (afterRead) calls = 1;
    for (int c = 0; c < calls; ++c) {
        if (!afterRead) evict();
        auto t0 = Clock::now();
        packed = rec.packColumns();
        auto t1 = Clock::now();
        if (!afterRead) evict();
        auto t2 = Clock::now();
        counted = rec.countNonzeros();
        auto t3 = Clock::now();
        packUs.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        countUs.push_back(std::chrono::duration<double, std::micro>(t3 - t2).count());
    }
    std::uint64_t h = 0xCBF29CE484222325ull;
    digestArray(h, rec.store.colStart);
    digestArray(h, rec.store.packedValue);
    digestArray(h, rec.store.packedRow);
    digestArray(h, rec.store.rowCursor);
    std::printf("%d packed, %d counted, packColumn %d, digest %016llx\n", packed, counted,
                rec.packColumn, static_cast<unsigned long long>(h));
    std::printf("packColumns %.1f us, countNonzeros %.1f us (medians of %d)\n", median(packUs),
                median(countUs), calls);
    return 0;
}
