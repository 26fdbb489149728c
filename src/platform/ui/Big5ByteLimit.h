#pragma once
// A typing limit counted in Big5 bytes (a Chinese character takes two), for
// boxes whose file field is a number of bytes. Like a box's own length limit
// it applies to typing and pasting only: text the program puts into the box
// is never cut, and an edit that does not lengthen such text is allowed.

class QLineEdit;

void LimitBig5Bytes(QLineEdit* box, int bytes);
