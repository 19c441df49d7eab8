# How wide the screen shows each source pixel. Reads the picture (txt of ImageMagick, sw x sh)
# and the screen's picture region (tw x th), and along the screen rows through the middle of
# source rows first, first + step, ... takes each screen pixel as its source pixel's colour or a
# mix of it and a neighbour's, giving each its share. Prints:
#   runs N worst W soft S foreign F
# N runs of like source pixels measured (each between unlike ones, with contrast enough to tell
# a mix), W the largest difference between a run's shown width and its width times tw / sw,
# S the most mixed screen pixels at one edge, F screen pixels that are neither (a cursor, say).
function abs(v) { return v < 0 ? -v : v }
FNR == 1 {
    file++
    if (file == 1) for (r = first; r < sh; r += step) { wantS[r] = 1; wantT[int((r + 0.5) * th / sh)] = 1 }
}
/^#/ { next }
{
    split($0, p, /[(),: ]+/)  # x, y, red, green, blue
    if (file == 1 && (p[2] in wantS)) { S[p[1], p[2], 0] = p[3]; S[p[1], p[2], 1] = p[4]; S[p[1], p[2], 2] = p[5] }
    if (file == 2 && (p[2] in wantT)) { T[p[1], p[2], 0] = p[3]; T[p[1], p[2], 1] = p[4]; T[p[1], p[2], 2] = p[5] }
}
END {
    sx = tw / sw
    runs = 0; worst = 0; soft = 0; foreignAll = 0; worstAt = "none"
    for (r = first; r < sh; r += step) {
        ty = int((r + 0.5) * th / sh)
        delete w; delete foreign; delete mixes
        for (x = 0; x < tw; ++x) {
            c = int((x + 0.5) / sx)
            same = 1
            for (k = 0; k < 3; ++k) if (abs(T[x, ty, k] - S[c, r, k]) > 3) same = 0
            if (same) { w[c] += 1; continue }
            found = 0
            for (d = -1; d <= 1 && !found; d += 2) {
                n = c + d
                if (n < 0 || n >= sw) continue
                best = 0
                for (k = 1; k < 3; ++k) if (abs(S[c, r, k] - S[n, r, k]) > abs(S[c, r, best] - S[n, r, best])) best = k
                span = S[c, r, best] - S[n, r, best]
                if (abs(span) < 4) continue
                s = (T[x, ty, best] - S[n, r, best]) / span  # the share of c
                if (s < -0.02 || s > 1.02) continue
                ok = 1
                for (k = 0; k < 3; ++k) if (abs(s * S[c, r, k] + (1 - s) * S[n, r, k] - T[x, ty, k]) > 4) ok = 0
                if (!ok) continue
                found = 1; w[c] += s; w[n] += 1 - s
                mixes[c < n ? c : n]++
            }
            if (!found) { foreign[c] = 1; foreignAll++ }
        }
        for (e in mixes) if (mixes[e] > soft) soft = mixes[e]
        for (a = 0; a < sw; a = b + 1) {
            b = a
            while (b + 1 < sw && S[b + 1, r, 0] == S[a, r, 0] && S[b + 1, r, 1] == S[a, r, 1] && S[b + 1, r, 2] == S[a, r, 2]) ++b
            if (a == 0 || b + 1 == sw) continue
            usable = 1
            for (c = a - 1; c <= b + 1; ++c) if (foreign[c]) usable = 0
            left = right = 0
            for (k = 0; k < 3; ++k) {
                if (abs(S[a - 1, r, k] - S[a, r, k]) >= 24) left = 1
                if (abs(S[b + 1, r, k] - S[a, r, k]) >= 24) right = 1
            }
            if (!usable || !left || !right) continue
            width = 0
            for (c = a; c <= b; ++c) width += w[c]
            dev = abs(width - sx * (b - a + 1))
            if (dev > worst) { worst = dev; worstAt = "row " r ", columns " a ".." b " shown " width " wide" }
            runs++
        }
    }
    printf "runs %d worst %.3f soft %d foreign %d (widest off: %s)\n", runs, worst, soft, foreignAll, worstAt
}
