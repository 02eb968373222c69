/*
 * Finds the common shape of several arrays and lays out the loops that step through them together.
 * broadcastShape settles the shape or the error text. A Space built over that shape keeps byte
 * strides per operand for each merged dimension, which forEachRun then walks. The constructor
 * relies on operands that fit the shape, so broadcastShape has to come first.
 */
#include "python/space.h"

#include <algorithm>
#include <stdexcept>

namespace pysteam {

bool broadcastShape(const std::vector<Shape>& inputs, std::vector<std::ptrdiff_t>& shape,
                    std::string& error) {
  std::size_t dims = 0;
  for (const Shape& s : inputs) dims = std::max(dims, s.size.size());
  shape.assign(dims, 1);
  bool ok = true;
  for (const Shape& s : inputs) {
    const std::size_t offset = dims - s.size.size();
    for (std::size_t d = 0; d < s.size.size(); ++d) {
      std::ptrdiff_t& out = shape[offset + d];
      if (s.size[d] == out || s.size[d] == 1) continue;
      // Sizes start at 1 and give way to the first other size, 0 included: (3, 1) with (4,) gives
      // (3, 4).
      if (out == 1) {
        out = s.size[d];
      } else {
        ok = false;
      }
    }
  }
  if (ok) return true;
  error = "operands could not be broadcast together with shapes";
  for (const Shape& s : inputs) {
    error += " (";
    for (std::size_t d = 0; d < s.size.size(); ++d) {
      error += std::to_string(s.size[d]);
      // A lone size keeps its comma, as in (3,).
      if (d + 1 < s.size.size() || s.size.size() == 1) error += ",";
    }
    error += ")";
  }
  return false;
}

Space::Space(const std::vector<std::ptrdiff_t>& shape, const std::vector<char*>& data,
             const std::vector<Shape>& operands)
    : operands_(operands.size()), size_(1) {
  if (operands_ > kMaxOperands || data.size() != operands_) {
    throw std::length_error("more operands than an element-wise call takes");
  }
  for (std::size_t k = 0; k < operands_; ++k) data_[k] = data[k];
  for (const std::ptrdiff_t n : shape) size_ *= static_cast<std::size_t>(n);
  // Each dimension of more than one element, with every operand's stride
  // along it (0 where the operand is broadcast).
  for (std::size_t d = 0; d < shape.size(); ++d) {
    if (shape[d] == 1) continue;
    Strides s{};
    for (std::size_t k = 0; k < operands_; ++k) {
      const Shape& o = operands[k];
      const std::size_t offset = shape.size() - o.size.size();
      if (d >= offset && o.size[d - offset] != 1) s[k] = o.stride[d - offset];
    }
    // Merged with the dimension before when every operand steps through
    // the two as through one.
    if (!extent_.empty()) {
      bool merge = true;
      // A contiguous 2 by 3 array of doubles has strides 24 and 8; 24 = 8 * 3, so it becomes 6
      // elements at stride 8.
      for (std::size_t k = 0; k < operands_; ++k) {
        merge = merge && stride_.back()[k] == s[k] * shape[d];
      }
      if (merge) {
        extent_.back() *= shape[d];
        stride_.back() = s;
        continue;
      }
    }
    extent_.push_back(shape[d]);
    stride_.push_back(s);
  }
  // A scalar or all-ones shape still needs one dimension, since forEachRun indexes the last.
  if (extent_.empty()) {
    extent_.push_back(1);
    stride_.push_back(Strides{});
  }
}

}  // namespace pysteam
