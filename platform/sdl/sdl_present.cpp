// The present path: accelerated renderer with vsync on a GPU; otherwise the picture converted and
// scaled by us, on X11 through a small shared-memory band image, elsewhere into the window
// surface, with the letterbox bars painted only when needed.
#include "platform/sdl/sdl_present.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "platform/sdl/sdl_x11.h"
#include "platform/sdl/sdl_x11_bands.h"
#include "platform/surface.h"

namespace {

// Presents of changes in a row that each took more than one round trip before the band image takes
// all its rows into use: half a second of busy play, longer than a scroll of the editor's view.
constexpr int kBusyPresents = 30;

using GetStringFn = const unsigned char* (*)(unsigned int);
constexpr unsigned int kGlRenderer = 0x1F01;  // GL_RENDERER

// Mesa's and others' software rasterisers, by the renderer string they report.
bool softwareRasteriser(const char* name) {
    for (const char* s : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer", "SWR", "lavapipe"})
        if (std::strstr(name, s)) return true;
    return false;
}

bool envEquals(const char* name, const char* value) {
    const char* v = std::getenv(name);
    return v && SDL_strcasecmp(v, value) == 0;
}

// Why the renderer would draw in software, before trying it; null when a GPU may serve it.
const char* softwareBeforeTrying(SDL_Window* window) {
    if (envEquals("SDL_RENDER_DRIVER", "software")) return "software renderer asked for";
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "offscreen") == 0))
        return "no display hardware";
    if (displayDirectRendering(window) == DirectRendering::No) return "no direct rendering on this display";
    return nullptr;
}

// Why the renderer just made draws in software; null when it is a GPU's.
const char* softwareAfterTrying(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return "renderer unknown";
    if (std::strcmp(info.name, "software") == 0 || !(info.flags & SDL_RENDERER_ACCELERATED)) return "software renderer";
    if (std::strncmp(info.name, "opengl", 6) == 0) {
        auto getString = reinterpret_cast<GetStringFn>(SDL_GL_GetProcAddress("glGetString"));
        const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
        if (name && softwareRasteriser(reinterpret_cast<const char*>(name))) return "OpenGL on a software rasteriser";
    }
    return nullptr;
}

void buildTable(SdlPresenter* p, const SDL_PixelFormat* format) {
    if (p->tableFormat == format->format && !p->table.empty()) return;
    p->table.resize(kPictureTableSize);
    for (uint32_t px = 0; px < 65536; ++px) {
        const ColorRef c = pixelToColorRef(px, 16);
        p->table[px] = SDL_MapRGB(format, Uint8(c & 0xFF), Uint8(c >> 8 & 0xFF), Uint8(c >> 16 & 0xFF));
    }
    for (uint32_t v = 0; v < 256; ++v) {
        p->table[65536 + v] = SDL_MapRGB(format, Uint8(v), 0, 0);
        p->table[65536 + 256 + v] = SDL_MapRGB(format, 0, Uint8(v), 0);
        p->table[65536 + 512 + v] = SDL_MapRGB(format, 0, 0, Uint8(v));
    }
    p->tableFormat = format->format;
}

// The picture's place in a window of w x h.
PictureRect pictureRectIn(const SdlPresenter& p, int w, int h, const Surface& picture) {
    return fitPicture(w, h, picture.width(), picture.height(), p.scaling == PictureScaling::Whole);
}

// The scaler for the picture into r, in window pixels of the format.
void prepareFor(const SdlPresenter& p, PictureScaler* scaler, const Surface& picture, PictureRect r,
                const SDL_PixelFormat* format) {
    if (p.scaling != PictureScaling::Sharp) return prepareScaler(scaler, picture.width(), r.w);
    const uint32_t mask16 =
        format->BytesPerPixel == 2 ? (format->Rmask | format->Bmask) | format->Gmask << 16 : kMask565;
    prepareSharpScaler(scaler, picture.width(), picture.height(), r.w, r.h, mask16);
}

// Whether the window, the picture or its depth changed since the last present: then all of it is
// written again.
void noteSizes(SdlPresenter* p, int windowW, int windowH, const Surface& picture) {
    if (windowW != p->surfaceW || windowH != p->surfaceH || picture.width() != p->pictureW ||
        picture.height() != p->pictureH || picture.bitsPerPixel() / 8 != p->sent.bytesPerPixel) {
        p->surfaceW = windowW;
        p->surfaceH = windowH;
        p->pictureW = picture.width();
        p->pictureH = picture.height();
        p->repaintAll = true;
    }
}

// The rows of the picture written since it was last sent, a flag each; null when it is another
// picture than the one sent (every row is compared then).
const uint8_t* rowsWrittenSinceSent(SdlPresenter* p, const Surface& picture) {
    if (p->sentFrom != &picture) return nullptr;
    p->rowsWritten.resize(size_t(picture.height()));
    for (int y = 0; y < picture.height(); ++y) p->rowsWritten[size_t(y)] = picture.rowStamp(y) > p->sentStamp;
    return p->rowsWritten.data();
}

// The remembered picture is now the picture as it stands.
void noteSent(SdlPresenter* p, const Surface& picture) {
    p->sentFrom = &picture;
    p->sentStamp = picture.writeStamp();
}

// The whole picture, the bars painted black, all of the window sent.
void presentWholeToWindowSurface(SdlPresenter* p, SDL_Surface* s, const Surface& picture, PictureRect r) {
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) return;
    SDL_FillRect(s, nullptr, SDL_MapRGB(s->format, 0, 0, 0));
    uint8_t* target =
        static_cast<uint8_t*>(s->pixels) + size_t(r.y) * s->pitch + size_t(r.x) * s->format->BytesPerPixel;
    scalePicture(&p->scaler, picture.pixels(), picture.pitch(), picture.bitsPerPixel(), picture.height(),
                 p->table.data(), target, s->pitch, r.h, s->format->BytesPerPixel);
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    rememberPicture(&p->sent, picture.pixels(), picture.pitch(), picture.width(), picture.height(),
                    picture.bitsPerPixel() / 8);
    noteSent(p, picture);
    SDL_UpdateWindowSurface(p->window);
    p->repaintAll = false;
}

// Only the bands of the picture that changed since the last present are converted, scaled and
// sent; nothing at all when nothing changed.
PresentKind presentChangesToWindowSurface(SdlPresenter* p, SDL_Surface* s, const Surface& picture, PictureRect r) {
    p->bands.clear();
    findChangedBands(&p->sent, picture.pixels(), picture.pitch(), &p->bands, rowsWrittenSinceSent(p, picture));
    noteSent(p, picture);
    if (p->bands.empty()) return PresentKind::Nothing;
    if (SDL_MUSTLOCK(s) && SDL_LockSurface(s) != 0) {
        p->repaintAll = true;  // the remembered picture is ahead of the window now
        return PresentKind::Nothing;
    }
    uint8_t* target =
        static_cast<uint8_t*>(s->pixels) + size_t(r.y) * s->pitch + size_t(r.x) * s->format->BytesPerPixel;
    p->rects.clear();
    for (const PictureBand& band : p->bands) {
        const PictureRect d =
            scalePictureBand(&p->scaler, picture.pixels(), picture.pitch(), picture.bitsPerPixel(), picture.height(),
                             p->table.data(), target, s->pitch, r.h, s->format->BytesPerPixel, band);
        if (d.w > 0 && d.h > 0) p->rects.push_back(SDL_Rect{r.x + d.x, r.y + d.y, d.w, d.h});
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    if (!p->rects.empty()) SDL_UpdateWindowSurfaceRects(p->window, p->rects.data(), int(p->rects.size()));
    return PresentKind::Changes;
}

PresentKind presentToWindowSurface(SdlPresenter* p, const Surface& picture) {
    SDL_Surface* s = SDL_GetWindowSurface(p->window);  // NOTE: a new one after every resize
    if (!s || (s->format->BytesPerPixel != 2 && s->format->BytesPerPixel != 4)) return PresentKind::Nothing;
    if (s != p->surface) {
        p->surface = s;
        p->repaintAll = true;
    }
    noteSizes(p, s->w, s->h, picture);
    buildTable(p, s->format);
    const PictureRect r = pictureRectIn(*p, s->w, s->h, picture);
    if (r.w <= 0 || r.h <= 0) return PresentKind::Nothing;
    prepareFor(*p, &p->scaler, picture, r, s->format);
    if (!p->repaintAll && p->sendChangesOnly) return presentChangesToWindowSurface(p, s, picture, r);
    presentWholeToWindowSurface(p, s, picture, r);
    return PresentKind::Whole;
}

// The part of the picture inside the band, converted and scaled into the band image and put into
// the window. Where the image's rows in use hold the whole picture, each piece sits at its own
// rows and one round trip ends the present. Otherwise pieces sit side by side in the image where
// their columns do not meet: each target column keeps the first image row still free in it. Where
// a piece finds too few rows left, a round trip frees the whole image; a tall band goes in pieces
// of source rows.
void sendPictureBand(SdlPresenter* p, const Surface& picture, PictureRect r, PictureBand band) {
    X11Bands* b = p->x11;
    const int srcH = picture.height(), rows = bandRows(b), pitch = bandPitch(b);
    const PictureScaler& s = p->scaler;
    const int dx0 = firstTargetColumn(s, band.x0), dx1 = pastTargetColumn(s, band.x1);
    if (dx1 <= dx0) return;
    const bool inPlace = rows >= r.h;
    int* const freeRow = p->bandFreeRow.data();
    for (int y = band.y0; y < band.y1;) {
        const int dy0 = firstTargetRow(s, y, srcH, r.h);
        int start = dy0, y1 = band.y1;
        if (!inPlace) {
            start = *std::max_element(freeRow + dx0, freeRow + dx1);
            if (pastTargetRow(s, y + 1, srcH, r.h) - dy0 > rows - start) {
                finishBands(b);
                ++p->bandTrips;
                std::fill(p->bandFreeRow.begin(), p->bandFreeRow.end(), 0);
                start = 0;
            }
            y1 = y + 1;  // as many source rows as fit
            while (y1 < band.y1 && pastTargetRow(s, y1 + 1, srcH, r.h) - dy0 <= rows - start) ++y1;
        }
        const PictureRect d = scalePictureBand(&p->scaler, picture.pixels(), picture.pitch(), picture.bitsPerPixel(),
                                               srcH, p->table.data(), bandPixels(b) + size_t(start) * pitch, pitch, r.h,
                                               p->x11Format->BytesPerPixel, {band.x0, y, band.x1, y1}, dy0);
        sendBand(b, d.x, start, r.x + d.x, r.y + d.y, d.w, d.h);
        if (!inPlace) std::fill(freeRow + dx0, freeRow + dx1, start + d.h);
        y = y1;
    }
}

PresentKind presentThroughBands(SdlPresenter* p, const Surface& picture) {
    int w = 0, h = 0;
    SDL_GetWindowSize(p->window, &w, &h);
    noteSizes(p, w, h, picture);
    const PictureRect r = pictureRectIn(*p, w, h, picture);
    if (r.w <= 0 || r.h <= 0) return PresentKind::Nothing;
    if (!prepareBands(p->x11, r.w, r.h)) return PresentKind::Nothing;
    prepareFor(*p, &p->scaler, picture, r, p->x11Format);
    // NOTE: the image keeps at least 32 rows and a source row is shown in a few target rows (at
    // most 4 at 1080, 10 at 4320); a window so tall that one does not fit shows nothing rather
    // than have the image written past its end.
    if (tallestTargetRow(p->scaler, picture.height(), r.h) > bandRows(p->x11)) return PresentKind::Nothing;
    p->bandFreeRow.assign(size_t(r.w), 0);
    p->bandTrips = 1;  // the one that ends the present
    PresentKind kind = PresentKind::Whole;
    if (!p->repaintAll && p->sendChangesOnly) {
        p->bands.clear();
        findChangedBands(&p->sent, picture.pixels(), picture.pitch(), &p->bands, rowsWrittenSinceSent(p, picture));
        noteSent(p, picture);
        if (p->bands.empty()) {
            p->busyPresents = 0;
            return PresentKind::Nothing;
        }
        for (const PictureBand& band : p->bands) sendPictureBand(p, picture, r, band);
        kind = PresentKind::Changes;
        // A picture that keeps changing too much for the rows in use gets them all (as many as
        // memory allows); a whole present (the first, after an expose) or a short scroll does not.
        p->busyPresents = p->bandTrips > 1 ? p->busyPresents + 1 : 0;
        if (p->busyPresents >= kBusyPresents) useAllBandRows(p->x11);
    } else {
        blackenWindowRect(p->x11, 0, 0, r.x, h);                        // left bar
        blackenWindowRect(p->x11, r.x + r.w, 0, w - r.x - r.w, h);      // right bar
        blackenWindowRect(p->x11, r.x, 0, r.w, r.y);                    // top bar
        blackenWindowRect(p->x11, r.x, r.y + r.h, r.w, h - r.y - r.h);  // bottom bar
        sendPictureBand(p, picture, r, {0, 0, picture.width(), picture.height()});
        rememberPicture(&p->sent, picture.pixels(), picture.pitch(), picture.width(), picture.height(),
                        picture.bitsPerPixel() / 8);
        noteSent(p, picture);
        p->repaintAll = false;
    }
    finishBands(p->x11);
    return kind;
}

bool prepareTexture(SdlPresenter* p, int width, int height) {
    if (p->texture && p->textureW == width && p->textureH == height) return true;
    if (p->texture) SDL_DestroyTexture(p->texture);
    p->texture = SDL_CreateTexture(p->renderer, SDL_PIXELFORMAT_XRGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!p->texture) {
        p->textureW = p->textureH = 0;
        return false;
    }
    p->textureW = width;
    p->textureH = height;
    SDL_RenderSetLogicalSize(p->renderer, width, height);  // scaled to fit, letterboxed
    SDL_RenderSetIntegerScale(p->renderer, p->scaling == PictureScaling::Whole ? SDL_TRUE : SDL_FALSE);
    return true;
}

void convertToTexture(SdlPresenter* p, const Surface& picture, uint8_t* out, int outPitch) {
    const int w = picture.width(), h = picture.height();
    if (picture.bitsPerPixel() == 32) {  // already x8-8-8-8
        for (int y = 0; y < h; ++y)
            std::memcpy(out + size_t(y) * outPitch, picture.pixels() + size_t(y) * picture.pitch(), size_t(w) * 4);
        return;
    }
    if (p->rgbOf565.empty()) {  // as the surfaces' own conversion has it
        p->rgbOf565.resize(65536);
        for (uint32_t px = 0; px < 65536; ++px) {
            const ColorRef c = pixelToColorRef(px, 16);
            p->rgbOf565[px] = (c & 0xFF) << 16 | (c & 0xFF00) | (c >> 16 & 0xFF);
        }
    }
    for (int y = 0; y < h; ++y) {
        const uint16_t* src = reinterpret_cast<const uint16_t*>(picture.pixels() + size_t(y) * picture.pitch());
        uint32_t* dst = reinterpret_cast<uint32_t*>(out + size_t(y) * outPitch);
        for (int x = 0; x < w; ++x) dst[x] = p->rgbOf565[src[x]];
    }
}

void dropPrescaled(SdlPresenter* p) {
    if (p->prescaled) SDL_DestroyTexture(p->prescaled);
    p->prescaled = nullptr;
    p->prescaledW = p->prescaledH = 0;
}

// Sharp scaling on the renderer: the picture drawn nearest-neighbour into a texture of the
// largest whole multiple that fits, which the final draw scales bilinear. Null where no such step
// is needed (a whole multiple fills the picture's place) or the renderer cannot draw into a
// texture: the picture is then drawn nearest-neighbour.
SDL_Texture* prescaledTexture(SdlPresenter* p) {
    int w = 0, h = 0;
    if (p->scaling != PictureScaling::Sharp || SDL_GetRendererOutputSize(p->renderer, &w, &h) != 0) return nullptr;
    const PictureRect r = fitPicture(w, h, p->textureW, p->textureH, false);
    const int k = sharpPrescale(r.w, r.h, p->textureW, p->textureH);
    if (r.w == k * p->textureW && r.h == k * p->textureH) return nullptr;
    if (p->prescaled && p->prescaledW == k * p->textureW && p->prescaledH == k * p->textureH) return p->prescaled;
    dropPrescaled(p);
    if (!SDL_RenderTargetSupported(p->renderer)) return nullptr;
    p->prescaled = SDL_CreateTexture(p->renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, k * p->textureW,
                                     k * p->textureH);
    if (!p->prescaled) return nullptr;
    SDL_SetTextureScaleMode(p->prescaled, SDL_ScaleModeLinear);
    p->prescaledW = k * p->textureW;
    p->prescaledH = k * p->textureH;
    return p->prescaled;
}

void presentWithRenderer(SdlPresenter* p, const Surface& picture) {
    if (!prepareTexture(p, picture.width(), picture.height())) return;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(p->texture, nullptr, &pixels, &pitch) != 0) return;
    convertToTexture(p, picture, static_cast<uint8_t*>(pixels), pitch);
    SDL_UnlockTexture(p->texture);
    SDL_Texture* shown = p->texture;
    if (SDL_Texture* prescaled = prescaledTexture(p)) {
        // NOTE: a target texture has its own viewport, scale and logical size (its own size).
        if (SDL_SetRenderTarget(p->renderer, prescaled) == 0) {
            SDL_RenderCopy(p->renderer, p->texture, nullptr, nullptr);
            shown = prescaled;
        }
        SDL_SetRenderTarget(p->renderer, nullptr);
    }
    SDL_RenderClear(p->renderer);  // NOTE: a GPU's back buffers hold no bars from earlier frames
    SDL_RenderCopy(p->renderer, shown, nullptr, nullptr);
    SDL_RenderPresent(p->renderer);
}

}  // namespace

bool openPresenter(SdlPresenter* p, SDL_Window* window, PictureScaling scaling) {
    closePresenter(p);
    p->window = window;
    p->scaling = scaling;
    // NOTE: SDL would otherwise back the window surface with an OpenGL texture on X11.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest-neighbour scaling
    // VORBELLINE_PRESENT_PATH=renderer keeps the renderer even where it draws in software.
    const bool rendererAskedFor = envEquals("VORBELLINE_PRESENT_PATH", "renderer");
    const char* software = rendererAskedFor ? nullptr : softwareBeforeTrying(window);
    if (!software) {
        p->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!p->renderer) {
            software = "no accelerated renderer";
        } else if (!rendererAskedFor && (software = softwareAfterTrying(p->renderer))) {
            SDL_DestroyRenderer(p->renderer);
            p->renderer = nullptr;
        } else {
            SDL_RendererInfo info;
            p->vsync = SDL_GetRendererInfo(p->renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
            SDL_SetRenderDrawColor(p->renderer, 0, 0, 0, 255);
            p->path = PresentPath::Renderer;
            p->reason = rendererAskedFor ? "asked for" : "accelerated";
            return true;
        }
    }
    const bool bandsWanted = !envEquals("VORBELLINE_PRESENT_PATH", "surface");
    if (bandsWanted && (p->x11 = openX11Bands(window)) && (p->x11Format = SDL_AllocFormat(bandsPixelFormat(p->x11)))) {
        buildTable(p, p->x11Format);
        p->path = PresentPath::X11Bands;
        p->repaintAll = true;
        p->reason = software;
        return true;
    }
    closeX11Bands(p->x11);
    p->x11 = nullptr;
    SDL_Surface* s = SDL_GetWindowSurface(window);
    if (s && (s->format->BytesPerPixel == 2 || s->format->BytesPerPixel == 4)) {
        p->path = PresentPath::WindowSurface;
        p->repaintAll = true;
        p->reason = software;
        return true;
    }
    // A window surface we cannot write (24 or 8 bits a pixel): SDL's software renderer.
    p->renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!p->renderer) {
        std::fprintf(stderr, "vorbelline: no renderer for the window (%s)\n", SDL_GetError());
        return false;
    }
    SDL_SetRenderDrawColor(p->renderer, 0, 0, 0, 255);
    p->path = PresentPath::Renderer;
    p->reason = "window surface of an unusual depth";
    return true;
}

void closePresenter(SdlPresenter* p) {
    dropPrescaled(p);
    if (p->texture) SDL_DestroyTexture(p->texture);
    if (p->renderer) SDL_DestroyRenderer(p->renderer);
    closeX11Bands(p->x11);
    if (p->x11Format) SDL_FreeFormat(p->x11Format);
    p->x11 = nullptr;
    p->x11Format = nullptr;
    p->texture = nullptr;
    p->renderer = nullptr;
    p->textureW = p->textureH = 0;
    p->vsync = false;
    p->surface = nullptr;
    p->surfaceW = p->surfaceH = p->pictureW = p->pictureH = 0;
    p->sentFrom = nullptr;
    p->busyPresents = 0;
    p->repaintAll = true;
    p->path = PresentPath::Unset;
    p->window = nullptr;
}

PresentKind presentPicture(SdlPresenter* p, const Surface& picture) {
    if (picture.bitsPerPixel() != 16 && picture.bitsPerPixel() != 32) return PresentKind::Nothing;
    switch (p->path) {
    case PresentPath::Renderer: presentWithRenderer(p, picture); return PresentKind::Whole;
    case PresentPath::X11Bands: return presentThroughBands(p, picture);
    case PresentPath::WindowSurface: return presentToWindowSurface(p, picture);
    case PresentPath::Unset: break;
    }
    return PresentKind::Nothing;
}

long presentedDifference(SdlPresenter* p, const Surface& picture) {
    const SDL_PixelFormat* format = p->path == PresentPath::X11Bands                      ? p->x11Format
                                    : p->path == PresentPath::WindowSurface && p->surface ? p->surface->format
                                                                                          : nullptr;
    if (!format || format->BytesPerPixel != 4) return -1;
    const int w = p->surfaceW, h = p->surfaceH;
    std::vector<uint32_t> shown;
    if (!readWindowPixels(p->window, w, h, &shown)) return -1;
    std::vector<uint32_t> whole(size_t(w) * h, SDL_MapRGB(format, 0, 0, 0));
    const PictureRect r = pictureRectIn(*p, w, h, picture);
    PictureScaler scaler;
    prepareFor(*p, &scaler, picture, r, format);
    scalePicture(&scaler, picture.pixels(), picture.pitch(), picture.bitsPerPixel(), picture.height(), p->table.data(),
                 reinterpret_cast<uint8_t*>(&whole[size_t(r.y) * w + size_t(r.x)]), w * 4, r.h, 4);
    long differing = 0;
    for (size_t i = 0; i < whole.size(); ++i) differing += ((shown[i] ^ whole[i]) & 0xFFFFFF) != 0;
    return differing;
}

void presenterExposed(SdlPresenter* p) { p->repaintAll = true; }

const char* presentPathName(const SdlPresenter& p) {
    switch (p.path) {
    case PresentPath::Renderer: return p.vsync ? "renderer with vsync" : "renderer";
    case PresentPath::X11Bands: return "shared-memory bands";
    case PresentPath::WindowSurface: return "window surface";
    case PresentPath::Unset: break;
    }
    return "none";
}
