// An order from the coordinator to a copy of the round (a plain record, sent whole).
#pragma once

#include <cstdint>

namespace quenby::autoplay {

struct Order {
  static constexpr int kMaxMoves = 48;

  enum class Kind : uint32_t {
    Expand,  // of `moves`, rank by a quick forecast and fork new nodes for the ranks
             // [skip, skip + count): each moves the finger there and plays `frames`
    Branch,  // (what an expansion hands each new node) move to (fingerX, fingerY), play on
    Stand,   // fork one new node that holds the finger at (fingerX, fingerY) to the end
    Resume,  // (ask) after a death: take the continue offer and resume the round
    Write,   // (ask) write the recording of this node's run to `path`
    Exit,
  };
  Kind kind = Kind::Exit;
  uint32_t child = 0;   // the first new node's id; the others follow on
  int32_t count = 1;    // new nodes to fork
  int32_t skip = 0;     // Expand: forecast ranks already forked by earlier orders
  int32_t fingerX = 0;  // Branch, Stand: canvas px
  int32_t fingerY = 0;
  int32_t frames = 0;               // Expand, Branch: frames to play
  int32_t moves = 0;                // Expand: finger targets in `move`
  int16_t move[kMaxMoves][2] = {};  // canvas px
  char path[1024] = {};             // Write
};

}  // namespace quenby::autoplay
