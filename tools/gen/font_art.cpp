// Glyph designs of the bitmap font and the code that lays them out in the tile sheet.
#include "font_art.h"

#include "palette.h"
#include "pixel_art.h"

namespace {

// Design grid: 12 rows; ascenders start at row 0, the x-height is rows 3..9, descenders rows 10..11.
struct GlyphDesign {
    char ch;
    int top;  // design row of the first line below
    const char* rows[12];
};

const GlyphDesign GLYPHS[] = {
    {'a', 3, {".#####.", ".....##", ".######", "##...##", "##...##", "##..###", ".###.##"}},
    {'b', 0, {"##.....", "##.....", "##.....", "######.", "###..##", "##...##", "##...##", "##...##", "###..##", "######."}},
    {'c', 3, {".#####.", "##...##", "##.....", "##.....", "##.....", "##...##", ".#####."}},
    {'d', 0, {".....##", ".....##", ".....##", ".######", "##..###", "##...##", "##...##", "##...##", "##..###", ".######"}},
    {'e', 3, {".#####.", "##...##", "##...##", "#######", "##.....", "##...##", ".#####."}},
    {'f', 0, {"...####", "..##...", "..##...", "######.", "..##...", "..##...", "..##...", "..##...", "..##...", "..##..."}},
    {'g', 3, {".######", "##...##", "##...##", "##...##", "##...##", "##..###", ".######", ".....##", "######."}},
    {'h', 0, {"##.....", "##.....", "##.....", "######.", "###..##", "##...##", "##...##", "##...##", "##...##", "##...##"}},
    {'i', 0, {"..##...", "..##...", ".......", "####...", "..##...", "..##...", "..##...", "..##...", "..##...", "######."}},
    {'j', 0, {"....##.", "....##.", ".......", "..####.", "....##.", "....##.", "....##.", "....##.", "....##.", "....##.", "##..##.", ".####.."}},
    {'k', 0, {"##.....", "##.....", "##.....", "##...##", "##..##.", "##.##..", "####...", "##.##..", "##..##.", "##...##"}},
    {'l', 0, {"###....", ".##....", ".##....", ".##....", ".##....", ".##....", ".##....", ".##....", ".##....", "..###.."}},
    {'m', 3, {"###########.", "##...##...##", "##...##...##", "##...##...##", "##...##...##", "##...##...##", "##...##...##"}},
    {'n', 3, {"######.", "###..##", "##...##", "##...##", "##...##", "##...##", "##...##"}},
    {'o', 3, {".#####.", "##...##", "##...##", "##...##", "##...##", "##...##", ".#####."}},
    {'p', 3, {"######.", "###..##", "##...##", "##...##", "##...##", "###..##", "######.", "##.....", "##....."}},
    {'q', 3, {".######", "##..###", "##...##", "##...##", "##...##", "##..###", ".######", ".....##", ".....##"}},
    {'r', 3, {"##.###.", "####.##", "###....", "##.....", "##.....", "##.....", "##....."}},
    {'s', 3, {".######", "##.....", "###....", ".#####.", "....###", ".....##", "######."}},
    {'t', 0, {".......", "..##...", "..##...", "######.", "..##...", "..##...", "..##...", "..##...", "..##.##", "...###."}},
    {'u', 3, {"##...##", "##...##", "##...##", "##...##", "##...##", "##..###", ".###.##"}},
    {'v', 3, {"##...##", "##...##", "##...##", "##...##", ".##.##.", ".#####.", "..###.."}},
    {'w', 3, {"##...##...##", "##...##...##", "##...##...##", "##...##...##", "##...##...##", "##..####..##", ".####..####."}},
    {'x', 3, {"##...##", ".##.##.", "..###..", "..###..", "..###..", ".##.##.", "##...##"}},
    {'y', 3, {"##...##", "##...##", "##...##", "##...##", "##...##", "##..###", ".######", ".....##", "######."}},
    {'z', 3, {"#######", "....##.", "...##..", "..##...", ".##....", "##.....", "#######"}},
    {'0', 0, {".#####.", "##...##", "##..###", "##.####", "####.##", "###..##", "##...##", "##...##", "##...##", ".#####."}},
    {'1', 0, {"..##...", ".###...", "####...", "..##...", "..##...", "..##...", "..##...", "..##...", "..##...", "######."}},
    {'2', 0, {".#####.", "##...##", ".....##", ".....##", "....##.", "...##..", "..##...", ".##....", "##.....", "#######"}},
    {'3', 0, {".#####.", "##...##", ".....##", ".....##", "..####.", ".....##", ".....##", ".....##", "##...##", ".#####."}},
    {'4', 0, {"....##.", "...###.", "..####.", ".##.##.", "##..##.", "##..##.", "#######", "....##.", "....##.", "....##."}},
    {'5', 0, {"#######", "##.....", "##.....", "######.", ".....##", ".....##", ".....##", ".....##", "##...##", ".#####."}},
    {'6', 0, {"..####.", ".##....", "##.....", "##.....", "######.", "##...##", "##...##", "##...##", "##...##", ".#####."}},
    {'7', 0, {"#######", ".....##", ".....##", "....##.", "...##..", "...##..", "..##...", "..##...", "..##...", "..##..."}},
    {'8', 0, {".#####.", "##...##", "##...##", "##...##", ".#####.", "##...##", "##...##", "##...##", "##...##", ".#####."}},
    {'9', 0, {".#####.", "##...##", "##...##", "##...##", "##...##", ".######", ".....##", ".....##", "....##.", ".####.."}},
    {'-', 5, {".#####.", ".#####."}},
    {'.', 8, {"..##...", "..##..."}},
    {',', 8, {"..##...", "..##...", ".##...."}},
    {'%', 0, {".......", "##....#", "##...##", "....##.", "...##..", "..##...", ".##....", "##...##", "#....##"}},
    {'(', 0, {"....##.", "...##..", "..##...", "..##...", "..##...", "..##...", "..##...", "..##...", "...##..", "....##."}},
    {')', 0, {".##....", "..##...", "...##..", "...##..", "...##..", "...##..", "...##..", "...##..", "..##...", ".##...."}},
};

const GlyphDesign* find_design(char ch) {
    for (const GlyphDesign& g : GLYPHS)
        if (g.ch == ch) return &g;
    return nullptr;
}

// Letters are white at the top fading to a pale blue at the foot.
Rgb ink_colour(int design_row) { return mix(Rgb{255, 255, 255}, Rgb{190, 205, 255}, float(design_row) / 11.0f); }

// Paints the ink of glyph ch into img with the design's top-left corner at (x, y).
void paint_ink(Image& img, char ch, int x, int y) {
    const GlyphDesign* g = find_design(ch);
    if (!g) return;
    for (int r = 0; r < 12 && g->rows[r]; ++r)
        for (int c = 0; g->rows[r][c]; ++c)
            if (g->rows[r][c] == '#') put(img, x + c, y + g->top + r, ink_colour(g->top + r));
}

// A fully opaque 10 x 14 block with a light top, a dark foot and a smooth fall from b to a between
// them: no stripes, since the letters of a highlighted line sit on it.
void stripe_block(Image& img, int x0, int y0, Rgb a, Rgb b) {
    for (int y = 0; y < 14; ++y) {
        Rgb c = mix(b, a, float(y - 1) / 11);
        if (y == 0) c = lighten(a, 0.45f);
        if (y == 13) c = scale(a, 0.55f);
        fill_rect(img, x0, y0 + y, 10, 1, c);
    }
}

}  // namespace

Image glyph_ink(char ch) {
    const GlyphDesign* g = find_design(ch);
    if (!g) return Image{};
    Image img = make_image(ch == 'm' || ch == 'w' ? 12 : 7, 12);
    paint_ink(img, ch, 0, 0);
    return img;
}

Image render_text(const std::string& text, int gap, int space_width) {
    // Lay out the ink columns first, then outline the whole line at once.
    int width = 2;
    for (char ch : text) {
        if (ch == ' ') { width += space_width; continue; }
        Image ink = glyph_ink(ch);
        int x0 = ink.w, x1 = -1;
        for (int y = 0; y < ink.h; ++y)
            for (int x = 0; x < ink.w; ++x)
                if (opaque(ink, x, y)) x0 = std::min(x0, x), x1 = std::max(x1, x);
        if (x1 >= 0) width += x1 - x0 + 1 + gap;
    }
    Image out = make_image(width - gap + 2, 14);
    int pen = 1;
    for (char ch : text) {
        if (ch == ' ') { pen += space_width; continue; }
        Image ink = glyph_ink(ch);
        int x0 = ink.w, x1 = -1;
        for (int y = 0; y < ink.h; ++y)
            for (int x = 0; x < ink.w; ++x)
                if (opaque(ink, x, y)) x0 = std::min(x0, x), x1 = std::max(x1, x);
        if (x1 < 0) continue;
        copy_rect(out, pen, 1, ink, x0, 0, x1 - x0 + 1, ink.h);
        pen += x1 - x0 + 1 + gap;
    }
    // copy_rect carried key pixels too; they are key in both, so only ink landed.
    add_outline(out, INK, true);
    return out;
}

void draw_font_strip(Image& sheet) {
    const int rowA = 420, rowB = 434;
    // Plain glyphs: letters, digits and punctuation, ink at (1, 1) of the cell, outline around.
    const char* order = "abcdefghijklmnopqrstuvwxyz0123456789-.,%()";
    for (int g = 0; order[g]; ++g) {
        char ch = order[g];
        bool wide = ch == 'm' || ch == 'w';
        Image cell = make_image(wide ? 15 : 10, 14);
        paint_ink(cell, ch, 1, 1);
        add_outline(cell, INK, true);
        copy_rect(sheet, g * 10, rowA, cell, 0, 0, 10, 14);
        // The right part of the wide letters lives in the M (42) and W (43) cells.
        if (wide) copy_rect(sheet, (ch == 'm' ? 42 : 43) * 10, rowA, cell, 10, 0, 5, 14);
    }
    stripe_block(sheet, 440, rowA, Rgb{52, 100, 222}, Rgb{72, 128, 242});  // B: highlight
    stripe_block(sheet, 450, rowA, Rgb{44, 160, 70}, Rgb{64, 188, 90});    // C
    stripe_block(sheet, 0, rowB, Rgb{150, 60, 45}, Rgb{176, 82, 60});      // D
    // S and T: the two halves of one star.
    Image star = make_image(20, 14);
    fill_poly(star, star_points(10.0f, 7.6f, 7.2f, 3.0f, 5, 0.0f), GOLD);
    fill_poly(star, star_points(9.4f, 7.0f, 3.6f, 1.5f, 5, 0.0f), lighten(GOLD, 0.5f));
    add_outline(star, INK, false);
    copy_rect(sheet, 10, rowB, star, 0, 0, 20, 14);
}
