// `steamcalc batch`: the input is cut into blocks of whole lines, which a
// pool of workers computes while the calling thread reads the next ones and
// writes the answers of the finished blocks in input order.
//
// The input is read in cli/batch_input.cpp, the blocks computed in
// cli/batch_blocks.cpp; here the loop that reads, hands on and writes.
#include <sched.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "cli/batch_blocks.h"
#include "cli/batch_input.h"
#include "cli/progress.h"
#include "cli/tool.h"

namespace cli {

namespace {

// Bytes read at a time: the block size, within these bounds.
constexpr std::size_t kLeastReadBytes = 1 << 12;
constexpr std::size_t kReadBytes = 1 << 16;
// With one thread the answers are written in pieces of this size, and
// whenever the input has nothing more to read for now.
constexpr std::size_t kFlushAt = 1 << 20;

}  // namespace

unsigned availableCores() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int n = CPU_COUNT(&set);
    if (n > 0) return static_cast<unsigned>(n);
  }
  const unsigned n = std::thread::hardware_concurrency();
  return n > 0 ? n : 1;
}

int runBatch(const Registry& registry, std::FILE* in, std::FILE* out, const BatchOptions& options) {
  const std::size_t blockBytes = std::max<std::size_t>(options.blockBytes, 1);
  const std::size_t readBytes = std::clamp(blockBytes, kLeastReadBytes, kReadBytes);
  const unsigned threads = std::max(options.threads, 1u);
  Input input(in);
  Computer computer(registry, options.digits, options.header, threads);
  // Lines answered of the input, and of a regular file's bytes the share
  // read.
  struct stat st;
  const double inputBytes = fileno(in) >= 0 && fstat(fileno(in), &st) == 0 && S_ISREG(st.st_mode)
                                ? double(st.st_size)
                                : 0;
  double bytesRead = 0;
  double linesDone = 0;
  Progress progress(options.progress, "lines", 0);
  bool allValid = true;
  int writeError = 0;  // errno of the failed write, 0 while output works
  int readError = 0;   // errno of the failed read
  std::size_t unflushed = 0;

  auto failed = [&] {
    writeError = errno != 0 ? errno : EIO;
    computer.cancel();
  };
  // Writes the answers of one computed block; after a failed write only
  // hands the block back.
  auto writeBlock = [&](std::unique_ptr<Block> b) {
    if (writeError == 0) {
      allValid = allValid && b->allValid;
      if (std::fwrite(b->output.data(), 1, b->output.size(), out) != b->output.size()) failed();
      unflushed += b->output.size();
      linesDone += static_cast<double>(std::count(b->output.begin(), b->output.end(), '\n'));
      progress.update(linesDone, inputBytes > 0 ? bytesRead / inputBytes : -1);
    }
    computer.recycle(std::move(b));
  };
  // Writes the answers of the blocks computed by now, in order, or of all
  // submitted blocks (waiting for them) when `all`, and flushes them: when
  // `all` or `flush`, with workers at once, with one thread once they
  // reach kFlushAt.
  auto write = [&](bool all, bool flush = false) {
    while (std::unique_ptr<Block> b = computer.next(all)) writeBlock(std::move(b));
    if (writeError == 0 && unflushed > 0 &&
        (all || flush || threads > 1 || unflushed >= kFlushAt)) {
      if (std::fflush(out) != 0) failed();
      unflushed = 0;
    }
    return writeError == 0;
  };

  std::unique_ptr<Block> current = computer.take();
  current->first = true;
  std::size_t lineStart = 0;  // where the line not yet ended starts in current->input
  bool skipping = false;      // that line is past kMaxLineBytes: the rest of it is dropped

  // Hands the ended lines of `current` on to be computed in blocks of at
  // least blockBytes, and with `all` the rest of them too; what is not
  // handed on stays in `current`.
  auto submitLines = [&](bool all) {
    while (lineStart >= blockBytes || (all && lineStart > 0)) {
      // A block ends at the first line end from blockBytes on (the last
      // line of the input may have none).
      std::size_t cut = lineStart;
      if (lineStart > blockBytes) {
        cut = std::min(current->input.find('\n', blockBytes - 1), lineStart - 1) + 1;
      }
      std::unique_ptr<Block> next = computer.take();
      next->input.assign(current->input, cut, std::string::npos);
      current->input.resize(cut);
      computer.submit(std::move(current));
      current = std::move(next);
      lineStart -= cut;
    }
  };

  bool ended = false;
  while (writeError == 0) {
    // Whatever was read is answered before the tool waits for more: each
    // block is written as soon as it is computed, until all are or more
    // input has come.
    if ((lineStart > 0 || !computer.empty() || unflushed > 0) && input.wouldWait()) {
      submitLines(true);
      while (write(false, true) && !computer.empty() &&
             !computer.waitForBlockOrInput(input.waitingDescriptor())) {
      }
      if (writeError != 0) break;
    }
    std::string& data = current->input;
    const std::size_t from = data.size();  // the bytes read now start here
    data.resize(from + readBytes);
    const long n = input.read(&data[from], readBytes);
    data.resize(from + static_cast<std::size_t>(std::max(n, 0L)));
    if (n == Input::kNotYet) {
      submitLines(true);
      while (write(false, true) && !computer.empty() &&
             !computer.waitForBlockOrInput(input.waitingDescriptor())) {
      }
      if (writeError != 0) break;
      if (computer.empty()) input.wait();
      continue;
    }
    if (n == Input::kFailed) {
      readError = errno != 0 ? errno : EIO;
      break;
    }
    if (n == 0) {
      ended = true;
      break;
    }
    bytesRead += static_cast<double>(n);
    if (skipping) {
      const std::size_t nl = data.find('\n', from);
      if (nl == std::string::npos) {
        data.resize(from);
        continue;
      }
      data.erase(from, nl - from);
      skipping = false;
    }
    const std::size_t last = std::string_view(data).substr(from).rfind('\n');
    if (last != std::string_view::npos) lineStart = from + last + 1;
    if (data.size() - lineStart > kMaxLineBytes) {
      data.resize(lineStart + kMaxLineBytes + 1);
      skipping = true;
    }
    if (lineStart >= blockBytes || (threads == 1 && lineStart > 0)) {
      submitLines(threads == 1);
      while (computer.full()) writeBlock(computer.next(true));
      if (!write(false)) break;
    }
  }
  // The last line may lack its newline; a line cut off by a failed read is
  // not answered.
  if (writeError == 0) {
    if (ended) lineStart = current->input.size();
    submitLines(true);
  }
  write(true);
  progress.finish();
  if (writeError != 0) {
    std::fprintf(options.err, "steamcalc: cannot write standard output: %s\n",
                 std::strerror(writeError));
    return kExitIo;
  }
  if (readError != 0) {
    std::fprintf(options.err, "steamcalc: cannot read %s: %s\n", options.inputName,
                 std::strerror(readError));
    return kExitIo;
  }
  return allValid ? kExitOk : kExitUsage;
}

}  // namespace cli
