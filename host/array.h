// One- and two-index arrays indexed from 1, as the record's arrays are. Every access is
// checked: an index out of range raises error 9 and never touches memory outside the array.
#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

#include "host/errors.h"

namespace oredit {

// An array that is all zero holds no element memory: its elements come into being, zero,
// at the first access that may write (the non-const accessors and raw()), so a model array
// a read never writes costs nothing to create and reads as 0. The element memory is
// mutable so that the const raw() can hand out the vector a caller expects.
template <class T, class Derived>
class LazyElements {
  public:
    // False while the array is all zero and holds no element memory.
    bool allocated() const { return !v_.empty(); }
    // The element memory as it is, without creating it: empty while none is held.
    std::span<const T> held() const { return v_; }
    const std::vector<T>& raw() const { return elements(); }
    std::vector<T>& raw() { return elements(); }

  protected:
    static const T& zero() {
        static const T z{};
        return z;
    }
    std::vector<T>& elements() const {
        if (v_.empty()) v_.assign(static_cast<const Derived*>(this)->elementCount(), T{});
        return v_;
    }
    void release() { std::vector<T>().swap(v_); }

    mutable std::vector<T> v_;
};

template <class T>
class Array1 : public LazyElements<T, Array1<T>> {
    using Base = LazyElements<T, Array1<T>>;
    using Base::elements;
    using Base::v_;

  public:
    Array1() = default;
    explicit Array1(int n) { resize(n); }

    // Re-creates the array with n elements, all zero (no memory held until written).
    void resize(int n) {
        n_ = n > 0 ? n : 0;
        this->release();
    }
    // Changes the size keeping the contents of the places both sizes have.
    void grow(int n) {
        if (n <= size()) return;
        n_ = n;
        if (!v_.empty()) v_.resize(static_cast<std::size_t>(n), T{});
    }
    // Held elements decide the size (a caller may resize raw()); n_ while none are held.
    int size() const { return v_.empty() ? n_ : static_cast<int>(v_.size()); }
    std::size_t elementCount() const { return static_cast<std::size_t>(n_); }
    bool inRange(int i) const { return i >= 1 && i <= size(); }

    // Held elements are reached by one unsigned comparison (an index below 1 wraps above
    // every size); the rest of the range check runs only when that fails (bench/README.md).
    T& operator()(int i) {
        const std::size_t at = static_cast<std::size_t>(i) - 1;
        if (at < v_.size()) return v_[at];
        if (!inRange(i)) raiseError(err::indexOutOfRange, loc::arrayIndex);
        return elements()[at];
    }
    const T& operator()(int i) const {
        const std::size_t at = static_cast<std::size_t>(i) - 1;
        if (at < v_.size()) return v_[at];
        if (!inRange(i)) raiseError(err::indexOutOfRange, loc::arrayIndex);
        return Base::zero();  // in range with no element memory: all zero
    }
    // Takes over `v` as the whole array (its size becomes the array's).
    void adopt(std::vector<T>&& v) {
        v_ = std::move(v);
        n_ = static_cast<int>(v_.size());
    }
    // Same size and elements; an array without element memory equals its zeros.
    bool operator==(const Array1& o) const {
        if (size() != o.size()) return false;
        if (!this->allocated() && !o.allocated()) return true;
        for (int i = 1; i <= size(); ++i)
            if (!((*this)(i) == o(i))) return false;
        return true;
    }
    void fill(const T& x) {
        if (x == T{}) return resize(size());
        std::vector<T>& e = elements();
        std::fill(e.begin(), e.end(), x);
    }

  private:
    int n_ = 0;
};

template <class T>
class Array2 : public LazyElements<T, Array2<T>> {
    using Base = LazyElements<T, Array2<T>>;
    using Base::elements;
    using Base::v_;

  public:
    Array2() = default;
    Array2(int rows, int cols) { resize(rows, cols); }

    void resize(int rows, int cols) {
        rows_ = rows > 0 ? rows : 0;
        cols_ = cols > 0 ? cols : 0;
        this->release();
    }
    // Grows either dimension keeping every element at its (row, column).
    void grow(int rows, int cols) {
        if (rows <= rows_ && cols <= cols_) return;
        int nr = rows > rows_ ? rows : rows_;
        int nc = cols > cols_ ? cols : cols_;
        if (!v_.empty()) {
            std::vector<T> nv(static_cast<std::size_t>(nr) * static_cast<std::size_t>(nc), T{});
            for (int r = 0; r < rows_; ++r)
                for (int c = 0; c < cols_; ++c)
                    nv[static_cast<std::size_t>(r) * nc + c] =
                        v_[static_cast<std::size_t>(r) * cols_ + c];
            v_.swap(nv);
        }
        rows_ = nr;
        cols_ = nc;
    }
    int rows() const { return rows_; }
    int cols() const { return cols_; }
    std::size_t elementCount() const {
        return static_cast<std::size_t>(rows_) * static_cast<std::size_t>(cols_);
    }
    bool inRange(int i, int j) const { return i >= 1 && i <= rows_ && j >= 1 && j <= cols_; }
    bool operator==(const Array2& o) const {
        if (rows_ != o.rows_ || cols_ != o.cols_) return false;
        if (!this->allocated() && !o.allocated()) return true;
        for (int i = 1; i <= rows_; ++i)
            for (int j = 1; j <= cols_; ++j)
                if (!((*this)(i, j) == o(i, j))) return false;
        return true;
    }

    T& operator()(int i, int j) {
        if (!inRange(i, j)) raiseError(err::indexOutOfRange, loc::tableIndex);
        return elements()[static_cast<std::size_t>(i - 1) * cols_ + (j - 1)];
    }
    const T& operator()(int i, int j) const {
        if (!inRange(i, j)) raiseError(err::indexOutOfRange, loc::tableIndex);
        return v_.empty() ? Base::zero() : v_[static_cast<std::size_t>(i - 1) * cols_ + (j - 1)];
    }

  private:
    int rows_ = 0;
    int cols_ = 0;
};

}  // namespace oredit
