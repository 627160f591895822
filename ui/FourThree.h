#pragma once
// The height of a 4:3 picture of a given width: width × 0.75 rounded to the nearest integer,
// a half to the even neighbour (1366 gives 1024, 1370 gives 1028). Pure; any thread.

constexpr int FourThreeHeight(int width) {
    const int q = width * 3 / 4;
    const int rest = width * 3 % 4;
    return (rest > 2 || (rest == 2 && q % 2 != 0)) ? q + 1 : q;
}
