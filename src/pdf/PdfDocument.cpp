// One PDF of printer sheets through cairo's PDF surface, the library opened at run time.
#include "pdf/PdfDocument.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <dlfcn.h>
#include <qpdf/qpdf-c.h>

#include <cstddef>
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/CodePage437.h"

namespace tax1989 {

namespace {

// The program without a PDF to make never needs the library: it is opened
// by name on the first PDF, so the binary does not link it.
constexpr const char* CairoLibraryName = "libcairo.so.2";

// A monospaced face that has every character of code page 437.
constexpr const char* FontFamily = "DejaVu Sans Mono";

constexpr double PointsPerInch = 72;
constexpr double PageWidth = 8.5 * PointsPerInch;
constexpr double PageHeight = 11 * PointsPerInch;
constexpr double CellWidth = PointsPerInch / 10;
constexpr double LineHeight = PointsPerInch / 6;
// The 80 columns in the middle of the sheet, to the nearest whole cell, so
// that a reader of the text finds the columns at whole cells from the edge.
constexpr double LeftEdge = 3 * CellWidth;

struct Cairo {
    decltype(&cairo_pdf_surface_create_for_stream) pdfSurfaceCreateForStream;
    decltype(&cairo_pdf_surface_set_metadata) pdfSurfaceSetMetadata;
    decltype(&cairo_surface_finish) surfaceFinish;
    decltype(&cairo_surface_status) surfaceStatus;
    decltype(&cairo_surface_destroy) surfaceDestroy;
    decltype(&cairo_create) create;
    decltype(&cairo_status) status;
    decltype(&cairo_destroy) destroy;
    decltype(&cairo_status_to_string) statusToString;
    decltype(&cairo_select_font_face) selectFontFace;
    decltype(&cairo_set_font_size) setFontSize;
    decltype(&cairo_get_scaled_font) getScaledFont;
    decltype(&cairo_scaled_font_get_type) scaledFontGetType;
    decltype(&cairo_scaled_font_extents) scaledFontExtents;
    decltype(&cairo_scaled_font_text_extents) scaledFontTextExtents;
    decltype(&cairo_scaled_font_text_to_glyphs) scaledFontTextToGlyphs;
    decltype(&cairo_glyph_free) glyphFree;
    decltype(&cairo_show_glyphs) showGlyphs;
    decltype(&cairo_show_page) showPage;
};

template <typename Function>
void Bind(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    if (function == nullptr) throw PdfFailure(std::string(CairoLibraryName) + " lacks " + name);
}

Cairo OpenCairo() {
    void* library = ::dlopen(CairoLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) throw PdfFailure(std::string("a PDF needs the cairo library: ") + ::dlerror());
    // Never closed: the library stays for the rest of the run.
    Cairo cairo{};
    Bind(library, "cairo_pdf_surface_create_for_stream", cairo.pdfSurfaceCreateForStream);
    Bind(library, "cairo_pdf_surface_set_metadata", cairo.pdfSurfaceSetMetadata);
    Bind(library, "cairo_surface_finish", cairo.surfaceFinish);
    Bind(library, "cairo_surface_status", cairo.surfaceStatus);
    Bind(library, "cairo_surface_destroy", cairo.surfaceDestroy);
    Bind(library, "cairo_create", cairo.create);
    Bind(library, "cairo_status", cairo.status);
    Bind(library, "cairo_destroy", cairo.destroy);
    Bind(library, "cairo_status_to_string", cairo.statusToString);
    Bind(library, "cairo_select_font_face", cairo.selectFontFace);
    Bind(library, "cairo_set_font_size", cairo.setFontSize);
    Bind(library, "cairo_get_scaled_font", cairo.getScaledFont);
    Bind(library, "cairo_scaled_font_get_type", cairo.scaledFontGetType);
    Bind(library, "cairo_scaled_font_extents", cairo.scaledFontExtents);
    Bind(library, "cairo_scaled_font_text_extents", cairo.scaledFontTextExtents);
    Bind(library, "cairo_scaled_font_text_to_glyphs", cairo.scaledFontTextToGlyphs);
    Bind(library, "cairo_glyph_free", cairo.glyphFree);
    Bind(library, "cairo_show_glyphs", cairo.showGlyphs);
    Bind(library, "cairo_show_page", cairo.showPage);
    return cairo;
}

const Cairo& LoadedCairo() {
    static const Cairo cairo = OpenCairo();
    return cairo;
}

// The qpdf library, when installed, packs the document's small objects
// (each page's dictionary and resources, the lengths) into compressed object
// streams: about 40 % fewer bytes a page. Opened like cairo, only for a PDF;
// without it the document is sent as cairo made it.
constexpr const char* QpdfLibraryName = "libqpdf.so.29";

struct Qpdf {
    decltype(&qpdf_init) init;
    decltype(&qpdf_cleanup) cleanup;
    decltype(&qpdf_silence_errors) silenceErrors;
    decltype(&qpdf_set_suppress_warnings) setSuppressWarnings;
    decltype(&qpdf_read_memory) readMemory;
    decltype(&qpdf_init_write_memory) initWriteMemory;
    decltype(&qpdf_set_object_stream_mode) setObjectStreamMode;
    decltype(&qpdf_set_compress_streams) setCompressStreams;
    decltype(&qpdf_set_deterministic_ID) setDeterministicId;
    decltype(&qpdf_write) write;
    decltype(&qpdf_get_buffer_length) getBufferLength;
    decltype(&qpdf_get_buffer) getBuffer;
};

template <typename Function>
bool BindOptional(void* library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(::dlsym(library, name));
    return function != nullptr;
}

std::optional<Qpdf> OpenQpdf() {
    void* library = ::dlopen(QpdfLibraryName, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return std::nullopt;
    Qpdf qpdf{};
    const bool bound = BindOptional(library, "qpdf_init", qpdf.init) &&
                       BindOptional(library, "qpdf_cleanup", qpdf.cleanup) &&
                       BindOptional(library, "qpdf_silence_errors", qpdf.silenceErrors) &&
                       BindOptional(library, "qpdf_set_suppress_warnings", qpdf.setSuppressWarnings) &&
                       BindOptional(library, "qpdf_read_memory", qpdf.readMemory) &&
                       BindOptional(library, "qpdf_init_write_memory", qpdf.initWriteMemory) &&
                       BindOptional(library, "qpdf_set_object_stream_mode", qpdf.setObjectStreamMode) &&
                       BindOptional(library, "qpdf_set_compress_streams", qpdf.setCompressStreams) &&
                       BindOptional(library, "qpdf_set_deterministic_ID", qpdf.setDeterministicId) &&
                       BindOptional(library, "qpdf_write", qpdf.write) &&
                       BindOptional(library, "qpdf_get_buffer_length", qpdf.getBufferLength) &&
                       BindOptional(library, "qpdf_get_buffer", qpdf.getBuffer);
    if (!bound) {
        ::dlclose(library);
        return std::nullopt;
    }
    return qpdf;  // the library stays for the rest of the run
}

const std::optional<Qpdf>& LoadedQpdf() {
    static const std::optional<Qpdf> qpdf = OpenQpdf();
    return qpdf;
}

// The document with its small objects in object streams, or nothing when
// the library is missing or fails: the document stays as it is.
std::optional<std::string> Compacted(const std::string& document) {
    const std::optional<Qpdf>& qpdf = LoadedQpdf();
    if (!qpdf) return std::nullopt;
    qpdf_data data = qpdf->init();
    qpdf->silenceErrors(data);
    qpdf->setSuppressWarnings(data, QPDF_TRUE);
    std::optional<std::string> compacted;
    if ((qpdf->readMemory(data, "document", document.data(), document.size(), nullptr) & QPDF_ERRORS) == 0 &&
        (qpdf->initWriteMemory(data) & QPDF_ERRORS) == 0) {
        qpdf->setObjectStreamMode(data, qpdf_o_generate);
        qpdf->setCompressStreams(data, QPDF_TRUE);
        qpdf->setDeterministicId(data, QPDF_TRUE);
        if (qpdf->write(data) == QPDF_SUCCESS)
            compacted.emplace(reinterpret_cast<const char*>(qpdf->getBuffer(data)), qpdf->getBufferLength(data));
    }
    qpdf->cleanup(&data);
    return compacted;
}

// Where cairo's pieces of the document go. A writer that refuses, or
// throws, stops the document; the exception is carried past cairo's C code.
// A document to be compacted is held whole until it is finished.
struct Destination {
    std::function<bool(std::string_view)> write;
    bool refused = false;
    std::exception_ptr failure;
    bool held = false;
    std::string document;
};

cairo_status_t WritePiece(void* closure, const unsigned char* data, unsigned int length) {
    auto& destination = *static_cast<Destination*>(closure);
    if (destination.refused) return CAIRO_STATUS_WRITE_ERROR;
    if (destination.held) {
        destination.document.append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    }
    try {
        destination.refused = !destination.write(std::string_view(reinterpret_cast<const char*>(data), length));
    } catch (...) {
        destination.failure = std::current_exception();
        destination.refused = true;
    }
    return destination.refused ? CAIRO_STATUS_WRITE_ERROR : CAIRO_STATUS_SUCCESS;
}

// The font's glyph for each character, looked up once.
class GlyphIndexes {
public:
    GlyphIndexes(const Cairo& cairo, cairo_scaled_font_t* font) : cairo_(cairo), font_(font) {
        missing_ = lookUp(U'?');
    }

    // The first printable character of code page 437 (the pictures of the
    // control bytes are never printed) the font lacks, if any: such a font
    // would print '?' for some of a return's text.
    std::optional<char32_t> firstLacking() {
        for (int byte = 0x20; byte < 256; ++byte) {
            const char32_t character = CodePage437CodePoint(static_cast<std::uint8_t>(byte));
            long& known = direct_[character];
            if (known < 0) known = static_cast<long>(lookUp(character));
            if (known == 0) return character;
        }
        return std::nullopt;
    }

    unsigned long operator()(char32_t character) {
        if (character < Direct) {
            long& known = direct_[character];
            if (known < 0) known = static_cast<long>(glyphOrMissing(character));
            return static_cast<unsigned long>(known);
        }
        const auto [at, added] = others_.try_emplace(character, 0);
        if (added) at->second = glyphOrMissing(character);
        return at->second;
    }

private:
    // Covers the code page's letters, signs and box pieces without a map.
    static constexpr char32_t Direct = 0x2600;

    unsigned long glyphOrMissing(char32_t character) {
        const unsigned long glyph = lookUp(character);
        return glyph != 0 ? glyph : missing_;
    }

    // 0, the font's "no such glyph", when the font lacks the character.
    unsigned long lookUp(char32_t character) {
        const std::string text = Utf8Text(character);
        cairo_glyph_t* glyphs = nullptr;
        int count = 0;
        const cairo_status_t status = cairo_.scaledFontTextToGlyphs(
            font_, 0, 0, text.data(), static_cast<int>(text.size()), &glyphs, &count, nullptr, nullptr, nullptr);
        const unsigned long glyph = status == CAIRO_STATUS_SUCCESS && count == 1 ? glyphs[0].index : 0;
        cairo_.glyphFree(glyphs);
        return glyph;
    }

    const Cairo& cairo_;
    cairo_scaled_font_t* font_;
    unsigned long missing_ = 0;
    std::vector<long> direct_ = std::vector<long>(Direct, -1);
    std::unordered_map<char32_t, unsigned long> others_;
};

}  // namespace

struct PdfDocument::Drawing {
    explicit Drawing(std::function<bool(std::string_view)> write)
        : cairo(LoadedCairo()), destination{.write = std::move(write),
                                            .refused = false,
                                            .failure = nullptr,
                                            .held = LoadedQpdf().has_value(),
                                            .document = {}} {
        surface = cairo.pdfSurfaceCreateForStream(WritePiece, &destination, PageWidth, PageHeight);
        context = cairo.create(surface);
        // The size at which a character is one cell wide, and the baseline
        // that shares a line's height out as the font shares ascent and descent.
        cairo.selectFontFace(context, FontFamily, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        constexpr double MeasuringSize = 100;
        cairo.setFontSize(context, MeasuringSize);
        cairo_text_extents_t zero{};
        cairo.scaledFontTextExtents(cairo.getScaledFont(context), "0", &zero);
        if (cairo.status(context) != CAIRO_STATUS_SUCCESS || zero.x_advance <= 0) {
            const std::string problem = cairo.statusToString(cairo.status(context));
            release();
            throw PdfFailure("no font for the PDF: " + problem);
        }
        cairo.setFontSize(context, MeasuringSize * CellWidth / zero.x_advance);
        cairo_scaled_font_t* font = cairo.getScaledFont(context);
        cairo_font_extents_t extents{};
        cairo.scaledFontExtents(font, &extents);
        baseline = LineHeight * extents.ascent / (extents.ascent + extents.descent);
        // Without the face, the library draws with a font of its own made of
        // strokes, which a reader of the text cannot read back.
        if (cairo.scaledFontGetType(font) == CAIRO_FONT_TYPE_USER) {
            release();
            throw PdfFailure(std::string("no font for the PDF: \"") + FontFamily + "\" is not installed");
        }
        glyphIndex.emplace(cairo, font);
        if (const auto lacking = glyphIndex->firstLacking()) {
            char code[8];
            std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(*lacking));
            release();
            throw PdfFailure(std::string("no font for the PDF: the font found for \"") + FontFamily + "\" lacks U+" +
                             code + ", a character of the code page");
        }
    }
    ~Drawing() { release(); }
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    void release() {
        glyphIndex.reset();
        if (context != nullptr) cairo.destroy(context);
        if (surface != nullptr) cairo.surfaceDestroy(surface);
        context = nullptr;
        surface = nullptr;
    }

    const Cairo& cairo;
    Destination destination;
    cairo_surface_t* surface = nullptr;
    cairo_t* context = nullptr;
    double baseline = 0;
    std::optional<GlyphIndexes> glyphIndex;
    std::vector<cairo_glyph_t> glyphs;  // kept from page to page for its room
};

PdfDocument::PdfDocument(std::function<bool(std::string_view)> write)
    : drawing_(std::make_unique<Drawing>(std::move(write))) {}

PdfDocument::~PdfDocument() = default;

void PdfDocument::addPage(const PrinterPage& page) {
    Drawing& d = *drawing_;
    if (d.destination.refused) return;
    d.glyphs.clear();
    for (std::size_t line = 0; line < page.rows.size(); ++line) {
        const std::u32string& row = page.rows[line];
        // One run of glyphs a line, its blanks drawn too: a line of text
        // costs the document one string, where a glyph placed after a gap
        // costs it a move.
        for (std::size_t column = 0; column < row.size(); ++column) {
            d.glyphs.push_back({.index = (*d.glyphIndex)(row[column]),
                                .x = LeftEdge + static_cast<double>(column) * CellWidth,
                                .y = static_cast<double>(line) * LineHeight + d.baseline});
        }
    }
    d.cairo.showGlyphs(d.context, d.glyphs.data(), static_cast<int>(d.glyphs.size()));
    d.cairo.showPage(d.context);
}

bool PdfDocument::finish(const PdfDescription& description) {
    Drawing& d = *drawing_;
    // The library takes only UTF-8; a name may be anything a file system holds.
    d.cairo.pdfSurfaceSetMetadata(d.surface, CAIRO_PDF_METADATA_TITLE,
                                  Utf8Text(NameCharacters(description.title)).c_str());
    d.cairo.pdfSurfaceSetMetadata(d.surface, CAIRO_PDF_METADATA_CREATOR,
                                  Utf8Text(NameCharacters(description.creator)).c_str());
    const cairo_status_t drawn = d.cairo.status(d.context);
    d.cairo.surfaceFinish(d.surface);
    const cairo_status_t status = drawn != CAIRO_STATUS_SUCCESS ? drawn : d.cairo.surfaceStatus(d.surface);
    if (d.destination.failure) std::rethrow_exception(d.destination.failure);
    if (d.destination.refused) return false;
    if (status != CAIRO_STATUS_SUCCESS) throw PdfFailure(std::string("PDF: ") + d.cairo.statusToString(status));
    if (!d.destination.held) return true;
    const std::optional<std::string> compacted = Compacted(d.destination.document);
    d.destination.held = false;
    std::string_view rest = compacted ? *compacted : d.destination.document;
    constexpr std::size_t Piece = std::size_t{1} << 20;
    while (!rest.empty() && !d.destination.refused) {
        const std::string_view piece = rest.substr(0, Piece);
        WritePiece(&d.destination, reinterpret_cast<const unsigned char*>(piece.data()),
                   static_cast<unsigned int>(piece.size()));
        rest.remove_prefix(piece.size());
    }
    if (d.destination.failure) std::rethrow_exception(d.destination.failure);
    return !d.destination.refused;
}

}  // namespace tax1989
