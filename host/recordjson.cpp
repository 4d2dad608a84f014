// The record as JSON, for looking inside a record from tests and scripts. The text is
// written as it is made, a piece at a time: a goal record at the limits makes over 100 MB
// of it from a record that holds a few KB.
#include <charconv>
#include <cmath>
#include <ostream>
#include <sstream>

#include "host/cp437.h"
#include "host/jsontext.h"
#include "host/objective.h"
#include "host/recordfields.h"
#include "host/recordfile.h"
#include "host/recordlayout.h"
#include "host/rownodes.h"

namespace oredit {

namespace {

class Json {
  public:
    explicit Json(std::ostream& sink) : sink_(sink) { out.reserve(kPiece + 256); }

    // What is made so far goes to the sink.
    void flush() {
        sink_.write(out.data(), static_cast<std::streamsize>(out.size()));
        out.clear();
    }

    std::string out;  // the text not yet written

    void text(const std::string& s) { appendJsonString(out, s); }
    void single(float v) {
        if (!std::isfinite(v)) {
            out += "null";
            return;
        }
        char buf[32];
        auto r = std::to_chars(buf, buf + sizeof buf, v);
        out.append(buf, r.ptr);
    }
    void integer(long v) { out += std::to_string(v); }
    void key(const char* k) {
        comma();
        text(k);
        out += ':';
        fresh_ = true;
    }
    void comma() {
        if (!fresh_) out += ',';
        fresh_ = false;
    }
    void open(char c) {
        out += c;
        fresh_ = true;
    }
    void close(char c) {
        out += c;
        fresh_ = false;
    }
    // A value inside an array; the arrays are what makes the text long.
    void item() {
        if (out.size() >= kPiece) flush();
        comma();
    }
    void after() { fresh_ = false; }

    template <class T>
    void field(const char* k, T v) {
        key(k);
        integer(v);
        after();
    }
    void bytes(const char* k, const std::uint8_t* p, std::size_t n) {
        key(k);
        open('[');
        for (std::size_t i = 0; i < n; ++i) {
            item();
            integer(p[i]);
        }
        close(']');
    }
    void value(float v) { single(v); }
    void value(int v) { integer(v); }
    // Places 1..count of a one-index array (at most its size).
    template <class T>
    void list(const char* k, const Array1<T>& a, int count) {
        key(k);
        open('[');
        for (int i = 1; i <= count && i <= a.size(); ++i) {
            item();
            value(a(i));
        }
        close(']');
    }
    // The used places of a model array: one index, or rows by columns.
    template <class T>
    void array(const char* k, const Array1<T>& a, int rows, int) {
        list(k, a, rows);
    }
    void array(const char* k, const Array2<float>& a, int rows, int cols) {
        matrix(k, a, rows, cols);
    }
    void matrix(const char* k, const Array2<float>& a, int rows, int cols) {
        key(k);
        open('[');
        for (int i = 1; i <= rows && i <= a.rows(); ++i) {
            item();
            open('[');
            for (int j = 1; j <= cols && j <= a.cols(); ++j) {
                item();
                single(a(i, j));
            }
            close(']');
        }
        close(']');
    }

  private:
    static constexpr std::size_t kPiece = 64 * 1024;
    std::ostream& sink_;
    bool fresh_ = true;
};

// The simple fields by their keys; a host byte field the variant lacks is left out.
struct JsonFields {
    Json& j;
    template <class T>
    void integer(FieldName f, T v) {
        j.field(f.key, static_cast<int>(v));
    }
    void hostBytes(FieldName f, const std::vector<std::uint8_t>& bytes, std::size_t size) {
        if (size > 0) j.bytes(f.key, bytes.data(), bytes.size());
    }
    void text(FieldName f, const std::string& s) {
        j.key(f.key);
        j.text(s);
        j.after();
    }
    void texts(FieldName f, const std::array<std::string, kHostTextCount>& all) {
        j.key(f.key);
        j.open('[');
        for (const std::string& t : all) {
            j.item();
            j.text(t);
        }
        j.close(']');
    }
    void fixedBytes(FieldName f, const std::array<std::uint8_t, 4>& bytes) {
        j.bytes(f.key, bytes.data(), bytes.size());
    }
    void singles(FieldName f, const std::array<float, kHeaderValueCount>& values) {
        j.key(f.key);
        j.open('[');
        for (float v : values) {
            j.item();
            j.single(v);
        }
        j.close(']');
    }
};

const char* typeName(ElemType t) {
    return t == ElemType::Integer ? "integer" : t == ElemType::Single ? "single" : "double";
}

// The model arrays in record order, each at the places the model uses; the row lists as
// (row, column, value) triples.
void writeModelArrays(Json& j, const HostRecord& rec) {
    const ModelStore& s = rec.store;
    // The objective's arrays first, then the others, each part in record order.
    for (const bool objective : {true, false})
        for (const ArrayEntry& e : recordLayout(rec.kind())) {
            if (e.field == StoreField::Host || e.usedRows == UsedRule::None ||
                holdsObjective(e.field) != objective)
                continue;
            const int rows = usedPlaces(e.usedRows, rec), cols = usedPlaces(e.usedCols, rec);
            visitStoreArray(s, e.field, [&](const auto& a) { j.array(e.name, a, rows, cols); });
        }
    j.key("coefficients");
    j.open('[');
    for (int i = 1; i <= rec.numCons && i <= s.rowHead.size(); ++i) {
        // A damaged list is given as far as it holds.
        CheckedRowNodes walk(s, i);
        for (int k : walk) {
            j.item();
            j.open('[');
            j.integer(i);
            j.out += ',';
            j.integer(s.nodeCol(k));
            j.out += ',';
            j.single(s.nodeValue(k));
            j.close(']');
        }
    }
    j.close(']');
}

// Every array of the layout with its place, type and dimensions; host arrays say whether
// they are all zero.
void writeArraySizes(Json& j, const HostRecord& rec) {
    j.key("arraySizes");
    j.open('[');
    if (rec.isSized()) {
        std::size_t hostIndex = 0;
        int place = 0;
        for (const ArrayEntry& e : recordLayout(rec.kind())) {
            ++place;
            Dims d;
            bool zero = false;
            if (e.field == StoreField::Host) {
                if (hostIndex < rec.hostArrays.size()) {
                    const HostArray& h = rec.hostArrays[hostIndex];
                    d = {h.rows, h.cols};
                    zero = h.allZero();
                }
                ++hostIndex;
            } else {
                d = modelArrayDims(rec, e.field);
            }
            j.item();
            j.open('{');
            j.field("place", place);
            j.key("name");
            j.text(e.name);
            j.after();
            j.key("type");
            j.text(typeName(e.type));
            j.after();
            j.field("rows", d.rows);
            if (e.twoIndex) j.field("cols", d.cols);
            if (e.field == StoreField::Host) {
                j.key("allZero");
                j.out += zero ? "true" : "false";
                j.after();
            }
            j.close('}');
        }
    }
    j.close(']');
}

}  // namespace

void writeRecordJson(const HostRecord& rec, std::ostream& sink) {
    const ModelStore& s = rec.store;
    Json j(sink);
    j.open('{');
    j.key("editor");
    j.text(rec.variant().programName);
    j.after();
    JsonFields fields{j};
    visitSimpleFields(rec, fields);
    if (rec.isSized()) writeModelArrays(j, rec);
    j.key("varName");
    j.open('[');
    for (int k = 1; k <= rec.numVars && k <= s.varName.size(); ++k) {
        j.item();
        j.text(s.varName(k));
    }
    j.close(']');
    j.field("nodeCapacity", rec.shape().initialNodes);
    j.field("nodePool", s.nodeValue.size());
    writeArraySizes(j, rec);
    j.field("nameTableSize", s.varName.size());
    j.field("trailingHostBytes", static_cast<long>(rec.trailingHostBytes.size()));
    j.close('}');
    j.out += '\n';
    j.flush();
}

std::string recordToJson(const HostRecord& rec) {
    std::ostringstream text;
    writeRecordJson(rec, text);
    return std::move(text).str();
}

}  // namespace oredit
