// The readers' and writers' results held fixed: a digest of every model as read (sizes,
// names, values bit for bit, kinds, bounds, rows walked by column) and of every text
// written, over the public models and the seeded random model, against digests taken from
// the readers and writers before their fast paths. Node numbering is not in the digest:
// only what a row holds, in column order. Digests were taken again where the result changed
// on purpose: the native text of vtp-base, whose right-hand sides of 8 digits are now
// written with the digits that read back (and what reads that text), and boeing2, whose
// ranged rows are now held as two constraints each.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/random_model.h"
#include "host/record.h"
#include "modelfile/fileio.h"
#include "modelfile/mps.h"
#include "modelfile/native.h"
#include "mpstest.h"

namespace oredit {
namespace {

class Digest {
  public:
    void bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t k = 0; k < n; ++k)
            h_ = (h_ ^ b[k]) * 0x100000001B3ull;
    }
    void number(std::int64_t v) { bytes(&v, sizeof v); }
    void single(float f) { number(std::bit_cast<std::uint32_t>(f)); }
    void text(const std::string& s) {
        number(static_cast<std::int64_t>(s.size()));
        bytes(s.data(), s.size());
    }
    std::string hex() const {
        char buf[20];
        std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h_));
        return buf;
    }

  private:
    std::uint64_t h_ = 0xCBF29CE484222325ull;
};

std::string modelDigest(const HostRecord& rec) {
    const ModelStore& s = rec.store;
    Digest d;
    const int n = rec.numVars, m = rec.numCons;
    for (int v : {n, m, rec.objSense, rec.numGoals, s.nodeValue.size()})
        d.number(v);
    d.text(rec.problemName);
    d.single(rec.boundsFlag());
    const Variant& var = rec.variant();
    for (int j = 1; j <= n; ++j) {
        d.text(s.varName(j));
        if (var.hasGoals()) {
            for (int g = 1; g <= rec.numGoals; ++g)
                d.single(s.goalCoef(g, j));
        } else {
            d.single(s.objCoef(j));
        }
        d.single(s.varLower(j));
        d.single(s.varUpper(j));
        if (var.hasVarKinds) d.number(s.varKind(j));
    }
    for (int g = 1; var.hasGoals() && g <= rec.numGoals; ++g)
        d.number(s.goalSense(g));
    for (int i = 1; i <= m; ++i) {
        d.text(s.varName(n + i));
        d.number(s.conType(i));
        d.single(s.conRhs(i));
        for (int k = s.rowHead(i); k != 0; k = s.nodeNext(k)) {
            d.number(s.nodeCol(k));
            d.single(s.nodeValue(k));
        }
        d.number(-1);
    }
    return d.hex();
}

std::string textDigest(const std::string& t) {
    Digest d;
    d.text(t);
    return d.hex();
}

struct Case {
    const char* model;  // a public model's file, or "random SEED PART"
    // MPS read, native text written, that text read back, MPS text written; then the
    // native text read by taberin (a linear model as a goal model) and its goal text.
    const char* digests[6];
};

std::string modelText(const std::string& model) {
    unsigned long long seed = 0;
    int part = 1;
    if (std::sscanf(model.c_str(), "random %llu %d", &seed, &part) == 2) {
        bench::RandomModelSize size;
        size.rows /= part;
        size.columns /= part;
        size.nonzeros /= part;
        return bench::randomModelMps(seed, size);
    }
    return readWholeFile(std::string(OREDIT_MPS_DIR) + "/" + model);
}

// The six digests of one model, in the order of Case::digests.
std::array<std::string, 6> digestsOf(const std::string& mps) {
    std::array<std::string, 6> out;
    test::MpsRead r = test::readMpsText(mps);
    out[0] = modelDigest(r.rec);
    r.rec.packColumns();
    std::string native = nativeModelText(r.rec);
    out[1] = textDigest(native);
    HostRecord back(EditorKind::Orvane);
    EXPECT_EQ(readNativeModel(native, back).status, NativeReadStatus::Read);
    out[2] = modelDigest(back);
    out[3] = textDigest(test::writeMpsText(r.rec));
    HostRecord goals(EditorKind::Taberin);
    EXPECT_EQ(readNativeModel(native, goals).status, NativeReadStatus::Read);
    out[4] = modelDigest(goals);
    goals.packColumns();
    out[5] = textDigest(nativeModelText(goals));
    return out;
}

TEST(ReadDigests, ReadersAndWritersGiveTheResultsTheyGaveBefore) {
    const Case cases[] = {
#include "readdigest_cases.inc"
    };
    const bool print = std::getenv("OREDIT_PRINT_DIGESTS") != nullptr;
    for (const Case& c : cases) {
        std::string text = modelText(c.model);
        ASSERT_FALSE(text.empty()) << c.model;
        std::array<std::string, 6> got = digestsOf(text);
        if (print) {
            std::printf("{\"%s\", {", c.model);
            for (int k = 0; k < 6; ++k)
                std::printf("%s\"%s\"", k ? ", " : "", got[k].c_str());
            std::printf("}},\n");
            continue;
        }
        const char* what[6] = {"MPS read",         "native text", "native read back",
                               "MPS text written", "goal read",   "goal text"};
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(got[k], c.digests[k]) << c.model << ": " << what[k];
    }
}

}  // namespace
}  // namespace oredit
