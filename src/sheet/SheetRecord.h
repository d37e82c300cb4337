#pragma once

namespace quelt {

/// What a design once recorded for its calculation sheet on the console
/// while it ran. Nothing is left to record: the sheet is built from the
/// design's result alone, its inputs, its framing answers and its checks.
/// The console still carries one (Console::sheet) until that goes too.
struct SheetRecord {};

}  // namespace quelt
