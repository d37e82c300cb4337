#include "calc/Classification.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "calc/Constants.h"

namespace quelt {

namespace {

struct ElementNames {
  const char* class1;
  const char* class2;
  const char* class3;
  const char* class4;
};

// A ratio equal to a limit takes that limit's (lower) class; the tests run in
// the order 1, 2, 3 whatever the relative size of the limits. A ratio that is
// not a number is class 4.
int ElementClassOf(double ratio, const double (&limit)[3]) {
  if (ratio <= limit[0]) return 1;
  if (ratio <= limit[1]) return 2;
  if (ratio <= limit[2]) return 3;
  return 4;
}

int ElementClass(Console& con, double ratio, const double (&limit)[3],
                 const ElementNames& names) {
  int elementclass = ElementClassOf(ratio, limit);
  if (elementclass == 1) {
    con.Line(names.class1);
    con.Print("%lf<=%lf\n", ratio, limit[0]);
  } else if (elementclass == 2) {
    con.Line(names.class2);
    con.Print("%lf<=%lf\n", ratio, limit[1]);
  } else if (elementclass == 3) {
    con.Line(names.class3);
    con.Print("%lf<=%lf\n", ratio, limit[2]);
  } else {
    con.Line(names.class4);
    con.Print("%lf>%lf\n", ratio, limit[2]);
  }
  return elementclass;
}

// The check of one element: its ratio against the limit of the class it
// falls in, or beyond the class-3 limit for class 4.
void NoteElement(CheckList* checks, CheckKind kind, double a, double b, double ratio,
                 const double (&limit)[3], int elementclass) {
  int k = elementclass < 4 ? elementclass : 3;
  Note(checks, kind, VerdictOf(elementclass < 4),
       {a, b, ratio, limit[k - 1], static_cast<double>(elementclass)});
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

ShapeClass PrintClassCheck(Console& con, const Section& s, const ClassLimits& limits,
                           CheckList* checks) {
  con.Line("CLASS CHECK:");
  double flangeratio = (s.b / 2) / s.t;
  int flangeclass = ElementClass(
      con, flangeratio, limits.flange,
      {"CLASS 1 Flange", "CLASS 2 Flange", "CLASS 3 Flange", "CLASS 4 Flange"});
  NoteElement(checks, CheckKind::FlangeClass, s.b, s.t, flangeratio, limits.flange, flangeclass);
  double webratio = s.h / s.w;
  int webclass = ElementClass(con, webratio, limits.web,
                              {"CLASS 1 Web", "CLASS 2 Web", "CLASS 3 Web", "CLASS 4 Web"});
  NoteElement(checks, CheckKind::WebClass, s.h, s.w, webratio, limits.web, webclass);
  int shapeclass = webclass > flangeclass ? webclass : flangeclass;
  con.Print("shapeclass: %d\n", shapeclass);
  return ShapeClass{flangeclass, webclass, shapeclass};
}

// What a class block is printed from: equal bits print equal digits.
struct ClassKey {
  double flangeratio;
  double webratio;
  ClassLimits limits;
};
struct KeptBlock {
  ClassKey key{};
  ShapeClass classes{};
  bool known = false;    // the key and classes hold
  std::size_t size = 0;  // 0: no text kept
  char text[128];        // a block of every catalogue row is shorter
};

static_assert(sizeof(ClassKey) == 8 * sizeof(double), "a key is eight doubles and no padding");

bool Holds(const KeptBlock& kept, const ClassKey& key) {
  return kept.known && std::memcmp(&kept.key, &key, sizeof key) == 0;
}

std::uint64_t Bits(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// A row keeps four blocks, one in each bank; the limits choose the bank,
// which keeps a row's block of a column apart from its block of a beam when
// a batch designs both in turn. A block that meets another in its bank takes
// its place.
constexpr int kBankBits = 2;

std::size_t BankOf(const ClassLimits& limits) {
  return static_cast<std::size_t>(
      ((Bits(limits.flange[2]) ^ Bits(limits.web[2])) * 0x9E3779B97F4A7C15u) >> (64 - kBankBits));
}

}  // namespace

struct KeptRow {
  explicit KeptRow(BlockConsole& into) : printer(into) {}
  KeptBlock banks[1 << kBankBits];
  BlockConsole& printer;  // the owner's, where a block to keep is printed
};

ClassBlocks::ClassBlocks() = default;
ClassBlocks::~ClassBlocks() = default;
ClassBlocks::ClassBlocks(ClassBlocks&&) noexcept = default;
ClassBlocks& ClassBlocks::operator=(ClassBlocks&&) noexcept = default;

KeptRow& ClassBlocks::Make(std::size_t row) {
  if (!printer_) printer_ = std::make_unique<BlockConsole>();
  if (row >= rows_.size()) rows_.resize(row + 1);
  rows_[row] = std::make_unique<KeptRow>(*printer_);
  return *rows_[row];
}

ShapeClass ClassCheck(Console& con, const Section& s, const ClassLimits& limits) {
  return PrintClassCheck(con, s, limits, nullptr);
}

ShapeClass ClassOf(const Section& s, const ClassLimits& limits) {
  int flangeclass = ElementClassOf((s.b / 2) / s.t, limits.flange);
  int webclass = ElementClassOf(s.h / s.w, limits.web);
  return ShapeClass{flangeclass, webclass, webclass > flangeclass ? webclass : flangeclass};
}

namespace {

// The block printed anew into `bank`, kept there unless it is too long.
ShapeClass KeepBlock(Console& con, const Section& s, const ClassLimits& limits,
                     const ClassKey& key, KeptBlock& bank, BlockConsole& block) {
  block.Clear();
  ShapeClass classes = PrintClassCheck(block, s, limits, nullptr);
  std::string_view text = block.text();
  bank.key = key;
  bank.classes = classes;
  bank.known = true;
  bank.size = text.size() > sizeof bank.text ? 0 : text.size();
  std::memcpy(bank.text, text.data(), bank.size);
  con.Write(text);
  return classes;
}

}  // namespace

// The evaluation that keeps its checks (the final block's) prints its block
// itself.
ShapeClass ClassCheck(Console& con, const Section& s, const ClassLimits& limits, RowBlocks kept,
                      CheckList* checks) {
  if (checks) return PrintClassCheck(con, s, limits, checks);
  // Two divisions and six comparisons cost less than finding a kept block.
  if (con.Discards()) return ClassOf(s, limits);
  const ClassKey key{(s.b / 2) / s.t, s.h / s.w, limits};
  KeptRow& row = kept.blocks->Kept(kept.row);
  KeptBlock& bank = row.banks[BankOf(limits)];
  bool known = Holds(bank, key);
  if (!known || bank.size == 0) return KeepBlock(con, s, limits, key, bank, row.printer);
  con.Write(std::string_view(bank.text, bank.size));
  return bank.classes;
}

}  // namespace quelt
