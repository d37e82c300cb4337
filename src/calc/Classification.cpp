#include "calc/Classification.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

#include "calc/Constants.h"
#include "console/BlockConsole.h"
#include "sheet/SheetRecord.h"

namespace quelt {

namespace {

struct ElementNames {
  const char* class1;
  const char* class2;
  const char* class3;
  const char* class4;
};

// A ratio equal to a limit takes that limit's (lower) class; the tests run in
// the order 1, 2, 3 whatever the relative size of the limits.
int ElementClass(Console& con, double ratio, const double (&limit)[3],
                 const ElementNames& names) {
  if (ratio <= limit[0]) {
    con.Line(names.class1);
    con.Print("%lf<=%lf\n", ratio, limit[0]);
    return 1;
  }
  if (ratio <= limit[1]) {
    con.Line(names.class2);
    con.Print("%lf<=%lf\n", ratio, limit[1]);
    return 2;
  }
  if (ratio <= limit[2]) {
    con.Line(names.class3);
    con.Print("%lf<=%lf\n", ratio, limit[2]);
    return 3;
  }
  con.Line(names.class4);
  con.Print("%lf>%lf\n", ratio, limit[2]);
  return 4;
}

// The calculation sheet's line of one element: its ratio against the limit
// of the class it falls in, or beyond the class-3 limit for class 4.
void RecordElement(Console& con, const char* name, const char* symbols, std::string numbers,
                   double ratio, const double (&limit)[3], int elementclass) {
  SheetRecord* record = FinalRecord(con);
  if (!record) return;
  int k = elementclass < 4 ? elementclass : 3;
  std::string limittext = (elementclass < 4 ? "≤ " : "> ") + Fixed(limit[k - 1]) + ": class " +
                          std::to_string(elementclass);
  record->checks.push_back({name, symbols, std::move(numbers), Fixed(ratio), limittext,
                            VerdictOf(elementclass < 4), ""});
}

}  // namespace

// Each limit is a whole number over the square root of Fy.
ClassLimits ColumnBeamLimits(double Fy) {
  return ClassLimits{{145 / std::sqrt(Fy), 170 / std::sqrt(Fy), 340 / std::sqrt(Fy)},
                     {1100 / std::sqrt(Fy), 1700 / std::sqrt(Fy), 1900 / std::sqrt(Fy)}};
}

ClassLimits FlexuralLimits(double Fy) {
  return ClassLimits{{145 / std::sqrt(Fy), 170 / std::sqrt(Fy), 200 / std::sqrt(Fy)},
                     {1100 / std::sqrt(Fy), 1700 / std::sqrt(Fy), 1900 / std::sqrt(Fy)}};
}

ClassLimits AxialLimits(double Fy) {
  // No ratio is at most minus infinity: in axial compression an element is
  // never class 1 or 2, only within the limit (class 3) or class 4.
  const double none = -std::numeric_limits<double>::infinity();
  return ClassLimits{{none, none, 200 / std::sqrt(Fy)}, {none, none, 670 / std::sqrt(Fy)}};
}

ClassLimits BeamColumnLimits(const Section& s, double Cf, double Fy) {
  // P: the factored axial yield resistance of the row, kN.
  double P = ((kphi * s.A) * Fy) * 0.001;
  return ClassLimits{{145 / std::sqrt(Fy), 170 / std::sqrt(Fy), 200 / std::sqrt(Fy)},
                     {(1100 / std::sqrt(Fy)) * (1 - (0.39 * Cf) / P),
                      (1700 / std::sqrt(Fy)) * (1 - (0.61 * Cf) / P),
                      (1900 / std::sqrt(Fy)) * (1 - (0.65 * Cf) / P)}};
}

namespace {

ShapeClass PrintClassCheck(Console& con, const Section& s, const ClassLimits& limits) {
  con.Line("CLASS CHECK:");
  double flangeratio = (s.b / 2) / s.t;
  int flangeclass = ElementClass(
      con, flangeratio, limits.flange,
      {"CLASS 1 Flange", "CLASS 2 Flange", "CLASS 3 Flange", "CLASS 4 Flange"});
  if (FinalRecord(con)) {
    RecordElement(con, "Flange class", "(b / 2) / t", "(" + Fixed(s.b) + " / 2) / " + Fixed(s.t),
                  flangeratio, limits.flange, flangeclass);
  }
  double webratio = s.h / s.w;
  int webclass = ElementClass(con, webratio, limits.web,
                              {"CLASS 1 Web", "CLASS 2 Web", "CLASS 3 Web", "CLASS 4 Web"});
  if (FinalRecord(con)) {
    RecordElement(con, "Web class", "h / w", Fixed(s.h) + " / " + Fixed(s.w), webratio, limits.web,
                  webclass);
  }
  int shapeclass = webclass > flangeclass ? webclass : flangeclass;
  con.Print("shapeclass: %d\n", shapeclass);
  return ShapeClass{flangeclass, webclass, shapeclass};
}

// A row's class block is the same text wherever its two ratios and the
// limits are the same: at every sweep of a design, and in every design of
// the same rule set and yield strength on the same catalogue. Each block
// printed is kept, by its ratios and limits, in a table of the thread that
// printed it, and written again from there; a block that meets another in
// its slot takes the slot. Equal bits print equal digits.
struct ClassKey {  // what a class block is printed from
  double flangeratio;
  double webratio;
  ClassLimits limits;
};
struct KeptBlock {
  ClassKey key{};
  ShapeClass classes{};
  std::size_t size = 0;  // 0: nothing kept
  char text[128];        // a block of every catalogue row is shorter
};
constexpr int kKeptBlockBits = 10;  // 1024 blocks

static_assert(sizeof(ClassKey) == 8 * sizeof(double), "a key is eight doubles and no padding");

bool Holds(const KeptBlock& kept, const ClassKey& key) {
  return kept.size != 0 && std::memcmp(&kept.key, &key, sizeof key) == 0;
}

std::uint64_t Bits(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// The kept blocks of one thread, and the console that prints a block to keep.
struct ClassKeeper {
  KeptBlock blocks[std::size_t{1} << kKeptBlockBits];
  BlockConsole block;
};

// Each thread takes a keeper of its own at its first class check, from a
// pool that holds every keeper to the end of the program: the thread itself
// keeps only a pointer, as an object with a destructor held by a thread
// (thread_local) is not safe on every platform at the thread's end (it
// fails under MinGW's threads).
ClassKeeper& Keeper() {
  thread_local ClassKeeper* mine = nullptr;
  if (mine == nullptr) {
    static std::mutex pooling;
    static std::vector<std::unique_ptr<ClassKeeper>> pool;
    std::lock_guard<std::mutex> lock(pooling);
    pool.push_back(std::make_unique<ClassKeeper>());
    mine = pool.back().get();
  }
  return *mine;
}

// The rows of a table lie one after another, and a sweep takes them in
// turn: a row's slot follows from its place in memory, so that the sweep
// walks the table in order too. The limits choose one of four banks, which
// keeps the blocks of a column apart from those of a beam.
KeptBlock& SlotOf(ClassKeeper& keeper, const Section& s, const ClassLimits& limits) {
  constexpr std::size_t kBankBits = 2;
  std::uint64_t place = reinterpret_cast<std::uintptr_t>(&s) / sizeof(Section);
  std::uint64_t bank = ((Bits(limits.flange[2]) ^ Bits(limits.web[2])) * 0x9E3779B97F4A7C15u) >>
                       (64 - kBankBits);
  std::uint64_t slot = (place + (bank << (kKeptBlockBits - kBankBits))) &
                       ((std::uint64_t{1} << kKeptBlockBits) - 1);
  return keeper.blocks[slot];
}

}  // namespace

// The calculation sheet records the final block's values as it prints it,
// and a console whose report nobody reads prints nothing: both print the
// block itself.
ShapeClass ClassCheck(Console& con, const Section& s, const ClassLimits& limits) {
  if (con.Discards() || FinalRecord(con)) return PrintClassCheck(con, s, limits);
  const ClassKey key{(s.b / 2) / s.t, s.h / s.w, limits};
  ClassKeeper& keeper = Keeper();
  KeptBlock& kept = SlotOf(keeper, s, limits);
  if (!Holds(kept, key)) {
    BlockConsole& block = keeper.block;
    block.Clear();
    ShapeClass classes = PrintClassCheck(block, s, limits);
    std::string_view text = block.text();
    if (text.size() > sizeof kept.text) {
      con.Write(text);
      return classes;
    }
    kept.key = key;
    kept.classes = classes;
    kept.size = text.size();
    std::memcpy(kept.text, text.data(), text.size());
  }
  con.Write(std::string_view(kept.text, kept.size));
  return kept.classes;
}

}  // namespace quelt
