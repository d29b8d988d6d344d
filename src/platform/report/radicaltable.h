#pragma once

// The unified ideograph a CJK radical (U+2E80-U+2FDF) stands for (⻆ → 角, ⼈ → 人); any other
// code comes back as it is.
char16_t IdeographOfRadical(char16_t code);
