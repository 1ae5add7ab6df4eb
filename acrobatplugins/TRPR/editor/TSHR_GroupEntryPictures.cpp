#include "TRPR/editor/TSHR_GroupEntryPictures.h"

namespace
{
// One character per pixel: k black, w grey, b sky blue, g green, y yellow,
// anything else white.
// 3650: a landscape.
constexpr TSHR_Picture kPicture3650 = {3650,
                                      {
                                          "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                                          "kbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbk",
                                          "kbbbbbbbbbbbbbbbbbbbbbbbyyybbbbk",
                                          "kbbbbbbbbbbbbbbbbbbbbbbyyyyybbbk",
                                          "kbbbbbbbbbbbbbbbbbbbbbbyyyyybbbk",
                                          "kbbbbbbbbbbbbbbbbbbbbbbbyyybbbbk",
                                          "kbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbk",
                                          "kbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbk",
                                          "kbbbbbbbbbbbbbbbgbbbbbbbbbbbbbbk",
                                          "kggbbbbbbbbbbbgggggbbbbbbbbbbbbk",
                                          "kgggggbbbbbggggggggggbbbbbbbbbbk",
                                          "kgggggggggggggggggggggggbbbbbggk",
                                          "kggggggggggggggggggggggggggggggk",
                                          "kggggggggggggggggggggggggggggggk",
                                          "kggggggggggggggggggggggggggggggk",
                                          "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                                      }};
// 3651: a box with "PS".
constexpr TSHR_Picture kPicture3651 = {3651,
                                      {
                                          "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                                          "k..............................k",
                                          "k..............................k",
                                          "k..............................k",
                                          "k..............................k",
                                          "k..........kkk...kkk...........k",
                                          "k..........k..k.k..............k",
                                          "k..........kkk...kk............k",
                                          "k..........k.......k...........k",
                                          "k..........k....kkk............k",
                                          "k..............................k",
                                          "k..............................k",
                                          "k..............................k",
                                          "k..............................k",
                                          "k..............................k",
                                          "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                                      }};
// 3652: a box with "OPI".
constexpr TSHR_Picture kPicture3652 = {3652,
                                      {
                                          "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                                          "k..............................k",
                                          "k..............................k",
                                          "k..............................k",
                                          "k..............................k",
                                          "k.........kk..kkk..kkk.........k",
                                          "k........k..k.k..k..k..........k",
                                          "k........k..k.kkk...k..........k",
                                          "k........k..k.k.....k..........k",
                                          "k.........kk..k....kkk.........k",
                                          "k..............................k",
                                          "k..............................k",
                                          "k..............................k",
                                          "k..............................k",
                                          "k..............................k",
                                          "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                                      }};
// 3653: a swatch with "LW".
constexpr TSHR_Picture kPicture3653 = {3653,
                                      {
                                          "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                                          "kwwwwwwwwwww...................k",
                                          "kwwwwwwwwwww...................k",
                                          "kwwwwwwwwwww...................k",
                                          "kwwwwwwwwwww...................k",
                                          "kwwwwwwwwwww..k....k...k.......k",
                                          "kwwwwwwwwwww..k....k...k.......k",
                                          "kwwwwwwwwwww..k....k.k.k.......k",
                                          "kwwwwwwwwwww..k....kk.kk.......k",
                                          "kwwwwwwwwwww..kkkk.k...k.......k",
                                          "kwwwwwwwwwww...................k",
                                          "kwwwwwwwwwww...................k",
                                          "kwwwwwwwwwww...................k",
                                          "kwwwwwwwwwww...................k",
                                          "kwwwwwwwwwww...................k",
                                          "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
                                      }};
// 3654: a noise pattern.
constexpr TSHR_Picture kPicture3654 = {3654,
                                      {
                                          "..k.kkk..k.k.kk.k.k.kkk.k...k.k.",
                                          ".k..kk.k.kk.k.k.kk.kkkk....k.kkk",
                                          "k...k..k...kk.k..kk.kk..k...k..k",
                                          "..k..k...kk....kkkkkk......k....",
                                          "k.k...k.k.k......kk.k....kkkk..k",
                                          "..k.k.kkk.kkk.kk..k...kk..k.kkk.",
                                          ".k....k..kkk...kkk.k..kk.k......",
                                          ".kk.kk.kkk..kk..kkk.kkkk.k.k.kk.",
                                          ".k.k...k.kk..kkkkk.k.k.k...k....",
                                          ".kkk...k...k....k..kkk...kkkk.k.",
                                          "..k.k.kkk..k.....k......k.k..k..",
                                          ".kk...kkkk.k.kk......kkk....k.k.",
                                          "kk.k.k.kk..k....k.kkkkk.k.....k.",
                                          ".kkk.kkkk.kkkk.k...k.k.k.k..k.k.",
                                          "kk....k.kk.kkkkkkkkkk.kk.....k.k",
                                          "..kkkkk...kk.kkk...k..kkk....k.k",
                                      }};

constexpr const TSHR_Picture* kPictures[] = {&kPicture3650, &kPicture3651, &kPicture3652, &kPicture3653,
                                              &kPicture3654};
}  // namespace

const TSHR_Picture* TSHR_FindPicture(std::int32_t pictureID)
{
    for (const TSHR_Picture* picture : kPictures)
        if (picture->id == pictureID)
            return picture;
    return nullptr;
}

ADM_RGBColor TSHR_PictureColor(char pixel)
{
    switch (pixel)
    {
    case 'k':
        return {0, 0, 0};
    case 'w':
        return {32768, 32768, 32768};
    case 'b':
        return {26214, 39321, 65535};
    case 'g':
        return {0, 39321, 0};
    case 'y':
        return {65535, 58982, 0};
    default:
        return {65535, 65535, 65535};
    }
}
