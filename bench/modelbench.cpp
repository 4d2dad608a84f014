// modelbench: reads a native model file or an MPS file into a store and, when asked, writes
// it back, then exits; so a read can be timed as a whole process beside other readers.
//   modelbench [--editor orvane|taberin|muskal] [--mps] FILE [--write|--save OUT [--write-mps]]
//              [--record REC]   (also saves the record holding the model, for the hosts)
//   modelbench --generate-limits OUT   (writes the MPS model at the store's limits)
//   modelbench [--seed S] [--part D] [--size ROWS COLUMNS NONZEROS] --generate-random OUT
//   (the seeded random model, its rows, columns and coefficients divided by D)
//   modelbench --copy FILE OUT   (FILE's bytes written to OUT the way --write writes: what
//   the file system alone costs for a text of that size)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>

#include "files/recordsave.h"
#include "host/errors.h"
#include "host/recordfile.h"
#include "limits_model.h"
#include "modelfile/fileio.h"
#include "modelfile/mps.h"
#include "modelfile/native.h"
#include "random_model.h"

namespace {

// A file mapped read-only with its pages populated up front; ok() is false when it could
// not be mapped (an empty file, a pipe), and the caller then reads it the ordinary way.
class MappedFile {
  public:
    explicit MappedFile(const std::string& path) {
        int fd = ::open(path.c_str(), O_RDONLY);
        if (fd < 0) return;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
            void* p = ::mmap(nullptr, static_cast<std::size_t>(st.st_size), PROT_READ,
                             MAP_PRIVATE | MAP_POPULATE, fd, 0);
            if (p != MAP_FAILED) {
                data_ = static_cast<const char*>(p);
                size_ = static_cast<std::size_t>(st.st_size);
            }
        }
        ::close(fd);
    }
    ~MappedFile() {
        if (data_) ::munmap(const_cast<char*>(data_), size_);
    }
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    bool ok() const { return data_ != nullptr; }
    std::string_view text() const { return {data_, size_}; }

  private:
    const char* data_ = nullptr;
    std::size_t size_ = 0;
};

int usage(const char* why) {
    if (why) std::fprintf(stderr, "modelbench: %s\n", why);
    std::fprintf(
        stderr,
        "usage: modelbench [--editor orvane|taberin|muskal] [--mps] FILE [--write|--save OUT "
        "[--write-mps]] [--record REC]\n"
        "       modelbench --generate-limits OUT\n"
        "       modelbench [--seed S] [--part D] [--size ROWS COLUMNS NONZEROS] "
        "--generate-random OUT\n"
        "       modelbench --copy FILE OUT\n"
        "Reads FILE (a native model file, or MPS with --mps) into a model store and prints\n"
        "its sizes and the time taken; with --write the model is written to OUT as a native\n"
        "model file (as MPS with --write-mps), OUT truncated and filled; with --save it is\n"
        "saved the way the editors save (a temporary file, flushed, renamed into place);\n"
        "with --record the record holding the model is saved to REC (for torva --solve).\n"
        "--generate-limits writes a fixed MPS model at the store's limits to OUT;\n"
        "--generate-random the seeded random model of 1000 rows, 1000 columns and 30000\n"
        "coefficients (each divided by D; --size sets the three) with 8-character names;\n"
        "--copy writes FILE's bytes to OUT as --write writes a model, in pieces of 64 KB,\n"
        "without reading it.\n");
    return 2;
}

// The bytes of `in` to `out` through the same stream and in the same pieces as a written
// model: set beside --write, the difference is the reader and the writer, the rest the file
// system's.
int copyFile(const std::string& in, const std::string& out) {
    MappedFile mapped(in);
    if (!mapped.ok()) return std::fprintf(stderr, "modelbench: cannot map %s\n", in.c_str()), 1;
    std::ofstream o(out, std::ios::binary | std::ios::trunc);
    constexpr std::size_t kPiece = 64 * 1024;
    const std::string_view text = mapped.text();
    for (std::size_t at = 0; at < text.size(); at += kPiece) {
        const std::string_view piece = text.substr(at, kPiece);
        o.write(piece.data(), static_cast<std::streamsize>(piece.size()));
    }
    if (!o.flush()) return std::fprintf(stderr, "modelbench: cannot write %s\n", out.c_str()), 1;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string editor = "orvane", in, out, recordOut;
    bool mps = false, writeMps = false, save = false;
    unsigned long long seed = 1;
    int part = 1;
    oredit::bench::RandomModelSize size;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--help") return usage(nullptr), 0;
        if (a == "--generate-limits" && i + 1 < argc) {
            std::ofstream o(argv[++i], std::ios::binary | std::ios::trunc);
            if (!(o << oredit::bench::limitsModelMps()).flush())
                return std::fprintf(stderr, "modelbench: cannot write %s\n", argv[i]), 1;
            return 0;
        }
        if (a == "--generate-random" && i + 1 < argc) {
            size.rows /= part;
            size.columns /= part;
            size.nonzeros /= part;
            std::ofstream o(argv[++i], std::ios::binary | std::ios::trunc);
            if (!(o << oredit::bench::randomModelMps(seed, size)).flush())
                return std::fprintf(stderr, "modelbench: cannot write %s\n", argv[i]), 1;
            return 0;
        }
        if (a == "--copy" && i + 2 < argc) return copyFile(argv[i + 1], argv[i + 2]);
        if (a == "--seed" && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
            continue;
        }
        if (a == "--size" && i + 3 < argc) {
            size = {std::atoi(argv[i + 1]), std::atoi(argv[i + 2]), std::atoi(argv[i + 3])};
            i += 3;
            if (size.rows < 1 || size.columns < 1 || size.nonzeros < size.columns)
                return usage("--size takes rows, columns and at least one coefficient a column");
            continue;
        }
        if (a == "--part" && i + 1 < argc) {
            part = std::atoi(argv[++i]);
            if (part < 1 || part > 1000) return usage("--part takes 1 to 1000");
            continue;
        }
        if (a == "--mps")
            mps = true;
        else if (a == "--write-mps")
            writeMps = true;
        else if (a == "--editor" && i + 1 < argc)
            editor = argv[++i];
        else if ((a == "--write" || a == "--save") && i + 1 < argc) {
            save = a == "--save";
            out = argv[++i];
        } else if (a == "--record" && i + 1 < argc)
            recordOut = argv[++i];
        else if (!a.empty() && a[0] != '-' && in.empty())
            in = a;
        else
            return usage(("unknown argument: " + a).c_str());
    }
    if (in.empty()) return usage("no file named");
    const oredit::Variant* v = oredit::variantByName(editor);
    if (!v) return usage("unknown editor");
    if ((mps || writeMps) && !v->hasMps) return usage("only orvane reads and writes MPS");

    auto start = std::chrono::steady_clock::now();
    oredit::HostRecord rec(v->kind);
    try {
        // The file is mapped, not copied: a read that copies 1 MB into fresh memory spends
        // more on first-touch page faults than on the parse.
        MappedFile mapped(in);
        std::string copy;
        std::string_view text = mapped.text();
        if (!mapped.ok()) {
            copy = oredit::readWholeFile(in);
            text = copy;
        }
        if (mps) {
            oredit::readMpsText(text, rec);
        } else {
            if (oredit::readNativeModel(text, rec).status != oredit::NativeReadStatus::Read)
                return std::fprintf(stderr, "modelbench: %s is not a model file of %s\n",
                                    in.c_str(), editor.c_str()),
                       1;
        }
        if (!out.empty()) {
            if (v->hasPacking) rec.packColumns();
            if (save) {
                // The editors' save: the text into a temporary beside OUT, synced and
                // renamed over it.
                oredit::replaceFile(
                    out, [&rec, writeMps](const std::function<void(std::string_view)>& put) {
                        if (writeMps)
                            oredit::writeMpsFile(rec, put);
                        else
                            oredit::writeNativeModel(rec, put);
                    });
            } else {
                // A plain write, as other programs write their files: OUT truncated and
                // filled, nothing synced.
                std::ofstream o(out, std::ios::binary | std::ios::trunc);
                if (writeMps)
                    oredit::writeMpsFile(rec, o);
                else
                    oredit::writeNativeModel(rec, [&o](std::string_view chunk) {
                        o.write(chunk.data(), static_cast<std::streamsize>(chunk.size()));
                    });
                if (!o.flush())
                    return std::fprintf(stderr, "modelbench: cannot write %s\n", out.c_str()), 1;
            }
        }
        if (!recordOut.empty()) {
            rec.modelPresent = 1;
            oredit::saveRecord(rec, recordOut);
        }
    } catch (const oredit::EditorError& e) {
        std::fprintf(stderr, "modelbench: error %d: %s\n", e.code(), e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "modelbench: %s\n", e.what());
        return 1;
    }
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    std::printf("%d variables, %d constraints, %d coefficients, %.2f ms\n", rec.numVars,
                rec.numCons, rec.countNonzeros(), ms);
    return 0;
}
