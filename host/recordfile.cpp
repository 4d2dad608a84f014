// The record file. Layout, all little-endian:
//   magic "ORECORD" 0x1A, u16 format version, u8 editor layout (1 orvane, 2 taberin,
//   3 muskal);
//   store shape: u8 flags (1 sized, 2 integer-linear host sizes, 4 at most two variables at
//   sizing), u16 n5, m5, G + 5 places, u16 initial node capacity, u16 node pool size;
//   the simple fields in record order (recordfields.h): integers as i16, host fields as
//   their raw bytes, texts as u16 length + bytes;
//   62 host texts, 4 host bytes, 7 header values (IEEE single);
//   u16 array count, then per array in layout order: u8 element type, u8 index count,
//   u32 rows, u32 columns, u8 storage (0 all zero, no elements; 1 elements follow, row by
//   row: i16, IEEE single or IEEE double);
//   u16 name-table size, the names as texts; u32 length + the host bytes after the table.
// An array is written without elements exactly when all its element bytes are zero, so a
// record loaded and saved again gives the same bytes.
#include "host/recordfile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

#include "host/objective.h"
#include "host/recordcodec.h"
#include "host/recordfields.h"
#include "host/recordlayout.h"

namespace oredit {

namespace {

using recordcodec::Reader;
using recordcodec::refuse;
using recordcodec::Writer;

constexpr char kMagic[8] = {'O', 'R', 'E', 'C', 'O', 'R', 'D', 0x1A};
constexpr int kFormatVersion = 1;
constexpr int kMaxCapacity = kMaxCount + 5;
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{1} << 31;

// The simple fields as bytes: integers as i16, host bytes at the variant's size (shorter
// ones padded with zeros), texts as u16 length + bytes, header values as IEEE singles.
struct FieldWriter {
    Writer& w;
    template <class T>
    void integer(FieldName f, T v) {
        w.i16(static_cast<int>(v), f.what);
    }
    void hostBytes(FieldName, std::vector<std::uint8_t> bytes, std::size_t size) {
        bytes.resize(size, 0);
        w.raw(bytes.data(), bytes.size());
    }
    void text(FieldName, const std::string& s) { w.text(s); }
    void texts(FieldName, const std::array<std::string, kHostTextCount>& all) {
        for (const std::string& t : all)
            w.text(t);
    }
    void fixedBytes(FieldName, const std::array<std::uint8_t, 4>& bytes) {
        w.raw(bytes.data(), bytes.size());
    }
    void singles(FieldName, const std::array<float, kHeaderValueCount>& values) {
        for (float f : values)
            w.f32(f);
    }
};

struct FieldReader {
    Reader& r;
    template <class T>
    void integer(FieldName f, T& v) {
        v = static_cast<T>(r.i16(f.what));
    }
    void hostBytes(FieldName f, std::vector<std::uint8_t>& bytes, std::size_t size) {
        bytes = r.raw(size, f.what);
    }
    void text(FieldName f, std::string& s) { s = r.text(f.what); }
    void texts(FieldName f, std::array<std::string, kHostTextCount>& all) {
        for (std::string& t : all)
            t = r.text(f.what);
    }
    void fixedBytes(FieldName f, std::array<std::uint8_t, 4>& bytes) {
        const std::uint8_t* p = r.bytes(bytes.size(), f.what);
        std::memcpy(bytes.data(), p, bytes.size());
    }
    void singles(FieldName f, std::array<float, kHeaderValueCount>& values) {
        for (float& v : values)
            v = r.f32(f.what);
    }
};

void checkRange(int v, int lo, int hi, const char* what) {
    if (v < lo || v > hi)
        refuse(std::string("record file is corrupt: ") + what + " is out of range");
}

// The store's shape after the header: whether it was ever sized, its places, the node
// capacity and the pool size, each within what the variant's store can hold.
struct ShapeRead {
    HostRecord::StoreShape shape;
    int pool = 0;
    bool sized = false;
};

ShapeRead readStoreShape(Reader& r, const Variant& v) {
    ShapeRead read;
    HostRecord::StoreShape& sh = read.shape;
    int flags = r.u8("store shape");
    if ((flags & ~7) != 0) refuse("record file is corrupt: unknown store flags");
    read.sized = (flags & 1) != 0;
    sh.varCap = r.u16("store shape");
    sh.conCap = r.u16("store shape");
    sh.goalCap = r.u16("store shape");
    sh.initialNodes = r.u16("store shape");
    read.pool = r.u16("store shape");
    sh.integerLinear = (flags & 2) != 0;
    sh.fewVars = (flags & 4) != 0;
    if (read.sized) {
        checkRange(sh.varCap, 5, v.nameTableSize + 5, "the variable places");
        checkRange(sh.conCap, 5, kMaxCapacity, "the constraint places");
        if (objectiveHasGoalRows(v))
            checkRange(sh.goalCap, goalPlacesFor(v, 0), kMaxCapacity, "the goal places");
        else
            checkRange(sh.goalCap, 0, 0, "the goal places");
        checkRange(sh.initialNodes, 1000, 30000, "the node capacity");
        checkRange(read.pool, sh.initialNodes, kMaxNodes, "the node pool size");
    } else if (sh.varCap != 0 || sh.conCap != 0 || sh.goalCap != 0 || sh.initialNodes != 0 ||
               read.pool != 0 || flags != 0) {
        refuse("record file is corrupt: sizes given for a store never sized");
    }
    return read;
}

// The name table, then the host bytes that follow it.
void readNamesAndTrailingBytes(Reader& r, HostRecord& rec) {
    const Variant& v = rec.variant();
    // An MPS read grows the table by the constraint names it keeps behind the variables.
    int names = r.u16("name table");
    if (names < v.nameTableSize || names > v.nameTableSize + kMaxCount)
        refuse("record file is corrupt: the name table has the wrong size");
    rec.store.varName.grow(names);
    for (std::string& name : rec.store.varName.raw())
        name = r.text("name table");
    std::uint32_t trailing = r.u32("host bytes");
    if (trailing > r.left()) refuse("record file is truncated (in the host bytes)");
    rec.trailingHostBytes = r.raw(trailing, "host bytes");
}

}  // namespace

std::string recordToBytes(const HostRecord& rec) {
    Writer w;
    w.out.reserve(4096);
    w.raw(reinterpret_cast<const std::uint8_t*>(kMagic), sizeof kMagic);
    w.u16(kFormatVersion);
    w.u8(rec.variant().recordLayoutCode);

    HostRecord::StoreShape sh = rec.shape();
    bool sized = rec.isSized();
    w.u8((sized ? 1 : 0) | (sh.integerLinear ? 2 : 0) | (sh.fewVars ? 4 : 0));
    w.u16(sh.varCap);
    w.u16(sh.conCap);
    w.u16(sh.goalCap);
    w.u16(sh.initialNodes);
    w.u16(rec.store.nodeValue.size());

    FieldWriter fields{w};
    visitSimpleFields(rec, fields);

    w.u16(sized ? static_cast<int>(recordLayout(rec.kind()).size()) : 0);
    if (sized) recordcodec::writeArrays(w, rec);
    w.u16(rec.store.varName.size());
    for (const std::string& name : rec.store.varName.raw())
        w.text(name);
    w.u32(static_cast<std::uint32_t>(rec.trailingHostBytes.size()));
    w.raw(rec.trailingHostBytes.data(), rec.trailingHostBytes.size());
    return std::move(w.out);
}

HostRecord loadRecordFromBytes(const std::string& bytes) {
    Reader r(bytes);
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        refuse("not a record file (no record header)");
    r.bytes(sizeof kMagic, "header");
    int version = r.u16("header");
    if (version != kFormatVersion)
        refuse("record file format version " + std::to_string(version) + " is not supported");
    const Variant* layout = variantByRecordLayoutCode(r.u8("header"));
    if (layout == nullptr) refuse("record file is for an unknown editor layout");
    const EditorKind kind = layout->kind;
    HostRecord rec(kind);
    const Variant& v = rec.variant();

    const ShapeRead read = readStoreShape(r, v);
    const HostRecord::StoreShape& sh = read.shape;
    const bool sized = read.sized;
    const int pool = read.pool;

    FieldReader fields{r};
    visitSimpleFields(rec, fields);

    checkRange(rec.numVars, 0, v.nameTableSize, "numVars");
    checkRange(rec.numCons, 0, kMaxCount, "numCons");
    checkRange(rec.numGoals, 0, kMaxCount, "numGoals");
    if (sized) {
        checkRange(rec.numVars, 0, sh.varCap, "numVars");
        checkRange(rec.numCons, 0, sh.conCap, "numCons");
        if (objectiveHasGoalRows(v)) checkRange(rec.numGoals, 0, sh.goalCap, "numGoals");
        if (v.hasAuxRows && rec.auxRows != auxRowsFor(sh.conCap))
            refuse("record file is corrupt: auxRows does not fit the constraint places");
    }
    rec.setShape(sized ? sh : HostRecord::StoreShape{});

    int count = r.u16("arrays");
    if (count != (sized ? static_cast<int>(recordLayout(kind).size()) : 0))
        refuse("record file is corrupt: wrong number of arrays for its editor");
    if (sized) {
        LayoutSizes z;
        z.n5 = sh.varCap;
        z.m5 = sh.conCap;
        z.g5 = sh.goalCap;
        z.aux = v.hasAuxRows ? rec.auxRows : 0;
        z.nz = pool;
        z.integerLinear = sh.integerLinear;
        z.fewVars = sh.fewVars;
        recordcodec::readArrays(r, rec, z);
        recordcodec::checkNodes(rec, sh.varCap);
    }

    readNamesAndTrailingBytes(r, rec);
    if (r.left() != 0) refuse("record file is corrupt: bytes after the end of the record");
    return rec;
}

HostRecord loadRecord(const std::filesystem::path& file) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file, ec);
    if (ec) refuse("cannot be read: " + ec.message());
    if (size > kMaxFileBytes) refuse("record file is too large");
    std::ifstream in(file, std::ios::binary);
    if (!in) refuse(std::string("cannot be opened: ") + std::strerror(errno));
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.gcount() != static_cast<std::streamsize>(bytes.size()) || in.peek() != EOF)
        refuse("record file changed while being read");
    return loadRecordFromBytes(bytes);
}

HostRecord loadRecord(const std::filesystem::path& file, EditorKind expected) {
    HostRecord rec = loadRecord(file);
    if (rec.kind() != expected)
        refuse(std::string("record file is for ") + rec.variant().programName + ", not " +
               variantFor(expected).programName);
    return rec;
}

}  // namespace oredit
