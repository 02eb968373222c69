// The iteration space of an element-wise call over arrays: the broadcast
// shape of the inputs, with each operand (outputs and inputs alike) stepping
// through it by its own byte strides, a stride of 0 where an input is
// broadcast. Dimensions of one element are dropped and neighbouring ones
// merged wherever every operand steps through them as through one, so that
// arrays of one shape become a single run and an (n, 1) by (m,) call n runs
// of m elements.
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

namespace pysteam {

// Outputs and inputs of one call: at most the arrays of every property of
// a vectorised state and its 2 inputs.
inline constexpr std::size_t kMaxOperands = 32;

using Strides = std::array<std::ptrdiff_t, kMaxOperands>;
using Pointers = std::array<char*, kMaxOperands>;

// The shape of an operand as NumPy gives it: sizes and byte strides.
struct Shape {
  std::vector<std::ptrdiff_t> size;
  std::vector<std::ptrdiff_t> stride;
};

// The broadcast shape of `inputs` by NumPy's rules (dimensions aligned on
// the right, a size of 1 stretched), or false with `error` set to NumPy's
// message when they do not broadcast.
bool broadcastShape(const std::vector<Shape>& inputs, std::vector<std::ptrdiff_t>& shape,
                    std::string& error);

class Space {
 public:
  // Operands over `shape`: every operand is given by its base pointer and
  // its own shape, aligned on the right with `shape` (fewer dimensions, or
  // a size of 1, are broadcast). At most kMaxOperands of them
  // (std::length_error otherwise).
  Space(const std::vector<std::ptrdiff_t>& shape, const std::vector<char*>& data,
        const std::vector<Shape>& operands);

  std::size_t size() const { return size_; }

  // Calls run(pointers, strides, count, first) for the elements [begin,
  // end) in C order, as runs along the innermost merged dimension:
  // `pointers` to each operand's first element of the run, `strides` its
  // byte steps along the run, `first` the C-order index of the run's first
  // element.
  template <typename Run>
  void forEachRun(std::size_t begin, std::size_t end, Run&& run) const {
    if (begin >= end) return;
    const std::size_t dims = extent_.size();
    std::vector<std::ptrdiff_t> index(dims);
    std::size_t rest = begin;
    for (std::size_t d = dims; d-- > 0;) {
      index[d] = static_cast<std::ptrdiff_t>(rest % static_cast<std::size_t>(extent_[d]));
      rest /= static_cast<std::size_t>(extent_[d]);
    }
    const std::size_t last = dims - 1;
    const Strides& inner = stride_[last];
    std::size_t flat = begin;
    while (flat < end) {
      Pointers p = data_;
      for (std::size_t d = 0; d < dims; ++d) {
        for (std::size_t k = 0; k < operands_; ++k) p[k] += index[d] * stride_[d][k];
      }
      const std::ptrdiff_t left = extent_[last] - index[last];
      const std::ptrdiff_t count = static_cast<std::size_t>(left) < end - flat
                                       ? left
                                       : static_cast<std::ptrdiff_t>(end - flat);
      run(p, inner, count, flat);
      flat += static_cast<std::size_t>(count);
      index[last] += count;
      for (std::size_t d = last; d > 0 && index[d] == extent_[d]; --d) {
        index[d] = 0;
        ++index[d - 1];
      }
    }
  }

 private:
  std::size_t operands_;
  std::size_t size_;
  Pointers data_{};
  std::vector<std::ptrdiff_t> extent_;  // merged dimensions, at least one
  std::vector<Strides> stride_;         // per merged dimension, per operand
};

// An element of a double array at any alignment.
inline double load(const char* p) {
  double x;
  std::memcpy(&x, p, sizeof x);
  return x;
}

template <typename T>
inline void store(char* p, T x) {
  std::memcpy(p, &x, sizeof x);
}

}  // namespace pysteam
