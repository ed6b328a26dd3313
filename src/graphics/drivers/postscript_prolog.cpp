/*
 * Writes the head of the document: the structuring comments, the encoding vector and the
 * procedures that the drawing code later calls by name. EPSHDR walks one table in document order,
 * copies the fixed texts, skips those meant for the other kind of device and calls small writers
 * where a value or a generated part belongs. The choices come from the shared driver state, so
 * colour, page origin, showpage and pattern pixel have to be set before it runs. The name lookup
 * for the character codes serves the encoding vector and can be called from outside as well.
 */
#include "graphics/drivers/postscript_prolog.h"

#include <string>

#include "graphics/drivers/postscript_state.h"
#include "graphics/kernel/routines.h"

namespace kalbro::graphics::drivers {

namespace {

// Glyph names for the codes 32 to 138, found by position: A is code 65 and stands at place 33. The
// codes 128 to 138 carry the dotless i and the accents. An entry added or dropped shifts the name
// of each later code.
constexpr std::array<std::string_view, 107> kLow = {"space",       "exclam",
                                                    "quotedbl",    "numbersign",
                                                    "dollar",      "percent",
                                                    "ampersand",   "quoteright",
                                                    "parenleft",   "parenright",
                                                    "asterisk",    "plus",
                                                    "comma",       "minus",
                                                    "period",      "slash",
                                                    "zero",        "one",
                                                    "two",         "three",
                                                    "four",        "five",
                                                    "six",         "seven",
                                                    "eight",       "nine",
                                                    "colon",       "semicolon",
                                                    "less",        "equal",
                                                    "greater",     "question",
                                                    "at",          "A",
                                                    "B",           "C",
                                                    "D",           "E",
                                                    "F",           "G",
                                                    "H",           "I",
                                                    "J",           "K",
                                                    "L",           "M",
                                                    "N",           "O",
                                                    "P",           "Q",
                                                    "R",           "S",
                                                    "T",           "U",
                                                    "V",           "W",
                                                    "X",           "Y",
                                                    "Z",           "bracketleft",
                                                    "backslash",   "bracketright",
                                                    "asciicircum", "underscore",
                                                    "quoteleft",   "a",
                                                    "b",           "c",
                                                    "d",           "e",
                                                    "f",           "g",
                                                    "h",           "i",
                                                    "j",           "k",
                                                    "l",           "m",
                                                    "n",           "o",
                                                    "p",           "q",
                                                    "r",           "s",
                                                    "t",           "u",
                                                    "v",           "w",
                                                    "x",           "y",
                                                    "z",           "braceleft",
                                                    "bar",         "braceright",
                                                    "asciitilde",  ".notdef",
                                                    "dotlessi",    "dieresis",
                                                    "ring",        "grave",
                                                    "acute",       "circumflex",
                                                    "tilde",       "macron",
                                                    "breve",       "dotaccent",
                                                    "cedilla"};

// Glyph names for the codes 160 to 255, again by position: code 201 is place 41, Eacute.
constexpr std::array<std::string_view, 96> kHigh = {
    "space",       "exclamdown",  "cent",          "sterling",     "currency",      "yen",           "brokenbar",
    "section",     "dieresis",    "copyright",     "ordfeminine",  "guillemotleft", "logicalnot",    "hyphen",
    "registered",  "macron",      "degree",        "plusminus",    "twosuperior",   "threesuperior", "acute",
    "mu",          "paragraph",   "bullet",        "cedilla",      "onesuperior",   "ordmasculine",  "guillemotright",
    "onequarter",  "onehalf",     "threequarters", "questiondown", "Agrave",        "Aacute",        "Acircumflex",
    "Atilde",      "Adieresis",   "Aring",         "AE",           "Ccedilla",      "Egrave",        "Eacute",
    "Ecircumflex", "Edieresis",   "Igrave",        "Iacute",       "Icircumflex",   "Idieresis",     "Eth",
    "Ntilde",      "Ograve",      "Oacute",        "Ocircumflex",  "Otilde",        "Odieresis",     "multiply",
    "Oslash",      "Ugrave",      "Uacute",        "Ucircumflex",  "Udieresis",     "Yacute",        "Thorn",
    "germandbls",  "agrave",      "aacute",        "acircumflex",  "atilde",        "adieresis",     "aring",
    "ae",          "ccedilla",    "egrave",        "eacute",       "ecircumflex",   "edieresis",     "igrave",
    "iacute",      "icircumflex", "idieresis",     "eth",          "ntilde",        "ograve",        "oacute",
    "ocircumflex", "otilde",      "odieresis",     "divide",       "oslash",        "ugrave",        "uacute",
    "ucircumflex", "udieresis",   "yacute",        "thorn",        "ydieresis"};

using enum PrologItem;
// The order is the order of the document, and one procedure may span many entries, so braces
// balance only over the whole sequence. The sign ^ marks a line end, which the %% comments need
// before them. Colour and grey entries are alternatives at the same spot: the colour form of Fpdf,
// for example, takes two more operands, matching the three planes EPSFIL writes. Any change to the
// operands of a procedure has to be made in the drawing code too. Blanks at the ends of texts keep
// neighbouring words apart.
constexpr PrologEntry kProlog[] = {
    {kText, "%!PS-Adobe-2.0 EPSF-1.2^%%Title: ZOPL-F PostScript file^%%Creator: "},
    {kCreator, ""},
    {kText, "^%%CreationDate: "},
    {kDate, ""},
    {kText, "^%%For: "},
    {kUser, ""},
    {kText,
     "^%%Pages: (atend)^%%BoundingBox: (atend)^%%EndComments^save/Zo$Ps exch def/Zo$Sta{Zo$Dict begin}def^/Zo$Dict "
     "52 dict "},
    {kText, "def Zo$Dict begin/Zo$End{end}def^/PgSta{/gpag save def "},
    {kOrigin, ""},
    {kText, "0.24 dup scale}def/PgEnd{gpag restore"},
    {kShowpage, " showpage"},
    {kText, "}def^"},
    {kVector, ""},
    {kTwenty, ""},
    {kText, "dict def/FdB{Fdict begin}def Fdict/Gfont "},
    {kTwenty, ""},
    {kText,
     "array put^/Sfont{FdB Gfont exch get findfont exch makefont setfont end}def^/Cfont{FdB/fnum exch def/nnam exch "
     "def"},
    {kText,
     "/bfd exch findfont^def/nfd bfd maxlength dict def bfd{exch dup/FID ne{dup/Encoding^eq{exch dup length array "
     "copy "},
    {kText,
     "nfd 3 1 roll put}{exch nfd 3 1 roll put}^ifelse}{pop pop}ifelse}forall nfd/FontName nnam put Gfont fnum "
     "nnam put^"},
    {kText,
     "nfd/Encoding ISO-Latin-1 put nnam nfd definefont pop end}def^/MfO{FdB Gfont exch get findfont/bfd exch def"},
    {kText, "/fnum exch def/nnam exch def^Gfont fnum nnam put/dlen bfd maxlength 1 add def bfd dup/UniqueID known^"},
    {kText,
     "{/UniqueID get 1 add}{pop/dlen dlen 1 add def 1}ifelse/uniqid exch def^/nfd dlen dict def bfd{exch dup/FID ne"},
    {kText,
     "{exch nfd 3 1 roll put}{pop pop}^ifelse}forall nfd/FontName nnam put nfd/PaintType 2 put nfd^/StrokeWidth 50 "
     "put "},
    {kText, "nfd/UniqueID uniqid put nnam nfd definefont pop end}def^"},
    {kText, "/NxtP{currentpoint /ynxt exch def /xnxt exch def grestore}def^/GtX{moveto gsave rotate show NxtP}def^"},
    {kText,
     "/GaX{moveto gsave rotate 0 exch ashow NxtP}def^/Gtx2{gsave rotate xnxt ynxt moveto rotate show NxtP}def^/Gax2{"
     "gsave rotate"},
    {kText,
     " xnxt ynxt moveto rotate 0 exch ashow NxtP}def^/GtxJ{moveto /XjF exch def gsave rotate dup stringwidth pop XjF "
     "mul^neg 0 "},
    {kText,
     "rmoveto show grestore}def^/GaxJ{moveto /XjF exch def /XoF exch def gsave rotate dup stringwidth^pop XoF add XjF "
     "mul neg"},
    {kText, " 0 rmoveto 0 exch ashow grestore}def^/SlW{setlinewidth}def/SlC{setlinecap}def/SmL{setmiterlimit}def^"},
    {kColour, "/RGB{setrgbcolor}def^"},
    {kGrey, "/Gv{setgray}def^"},
    {kText,
     "/SlJ{setlinejoin}def/Lt1{[] 0 setdash}def^/Ldef{/siz exch def/wid currentlinewidth def^dup 3 eq{[wid dup siz "
     "exch sub]}"},
    {kText,
     "{dup 4 eq{[siz]}^{dup 5 eq{[siz dup wid sub 0.5 mul dup wid exch]}^{dup 7 eq{[siz dup wid 2 mul sub 3 div dup "
     "wid exch 2 "},
    {kText,
     "copy]}^{dup 8 eq{[siz 0.5 mul dup dup 0.5 mul exch dup 1.5 mul]}^{[siz 1.5 mul siz 0.5 mul]}^ifelse}ifelse}"
     "ifelse}ifelse}"},
    {kText,
     "ifelse 0 setdash pop}def^/GpS{newpath moveto}def^/GpV{{rlineto}repeat 1 eq{stroke}if}def^/GpP{{rlineto}repeat "
     "1 eq"},
    {kText,
     "{closepath eofill}if}def^/GpR{rmoveto{rlineto}repeat 1 eq{stroke}if}def^/Gp2{{rmoveto 0 0 rlineto}repeat "
     "stroke}def^"},
    {kText,
     "/GpE{stroke}def^/GcA{1 eq{newpath}if 0 eq{arc}{arcn}ifelse}def^/Mark{gsave [] 0 setdash^translate 2 div dup "
     "scale 0.2"},
    {kText,
     " SlW newpath^ dup 0 eq{1 SlC 2.0 SlW 0 0 moveto 0 0 rlineto}^{dup 1 eq{ 0 2 moveto 2 -2 -2 -2 2{lineto}repeat "
     "closepath}^"},
    {kText,
     "{dup 2 eq{ 0 -2 moveto -2 2 2 2 2{lineto}repeat closepath}^{dup 3 eq{ 0 -2 0 2 -2 0 2 0 2{moveto "
     "lineto}repeat}^{dup 4 "},
    {kText,
     "eq{-2 -2 2 2 -2 2 2 -2 2{moveto lineto}repeat}^{dup 5 eq{-2 -2 moveto -2 2 2 2 2 -2 3{lineto}repeat "
     "closepath}^{dup 6 eq"},
    {kText,
     "{-2 0 moveto 0 2 2 0 0 -2 3{lineto}repeat closepath}^{dup 7 eq{-1 -2 moveto -2 -1 -2 1 -1 2 1 2 2 1 2 -1 1 -2 "
     "7^{lineto}"},
    {kText,
     "repeat closepath}^{0 -2 0 2 -2 0 2 0 -2 -2 2 2 -2 2 2 -2 4{moveto lineto}repeat}^ifelse}ifelse}ifelse}ifelse}"
     "ifelse}"},
    {kText,
     "ifelse}ifelse}ifelse pop^stroke grestore}def^/Pdict 32 dict def/PdB{Pdict begin}def^/ClP{closepath gsave eoclip "
     "PdB}def "},
    {kText, "Pdict begin^/PxR 300 "},
    {kResolution, ""},
    {kText, "div def^/Ppat [<77afddaf77ffddff><0777777707fffdff><efd7bb6dbbd7effe>^<70afdfaf70777777>"},
    {kText, "<f7f7c1dd1cddc1f7><e3ddbe7f7f7fbedd><e7dbbd7ee7dbbd7e>^"},
    {kText,
     "<77bbddeeeeddbb77><e0eeeeee0eeeeeee><007f7f7f00f7f7f7><eef5fbf7efdfbf5f>^<77afdfeff7fbfdfa><8850225088002200>"},
    {kText,
     "<f8888888f8000200><1028449244281001>^<8f5020508f888888><08083e22e3223e08><1c22418080804122><1824428118244281>^"},
    {kText, "<8844221111224488><1f111111f1111111><ff808080ff080808><110a0408102040a0>^<8850201008040205>"},
    {kText, "<0000000000000000><ffffffffffffffff>] def^/PmX [8 0 0 1 0 0] def/UmX/ImX/SmX 3{matrix def}repeat^/Urp ["},
    {kColour, "1"},
    {kText, "5{1024 string}repeat]def/Upl 5 array def"},
    {kColour,
     "^/rpat/gpat/bpat 3{1024 string def}repeat^/GiM{true 3 colorimage}def^/ncr/ncg/ncb 3{1 def}repeat/lsr/lsg/lsb "},
    {kColour, "3{0 def}repeat^/UnP{/org exch def/ind 0 def/iin 0 def nx{bpat ind gpat ind rpat ind^"},
    {kPlanes, ""},
    {kColour, "/ind ind 1 add def}repeat}def end^"},
    {kGrey,
     "/rpat 1024 string def^/GiM{image}def^/UnP{/ind 0 def{dup 128 gt{127 and{rpat ind lst put/ind ind 1 add "
     "def}^"},
    {kGrey,
     "repeat}{1 bitshift dup 128 gt{1 add}if/lst exch def rpat ind lst put^/ind ind 1 add def}ifelse}forall}def "
     "end^"},
    {kText, "/Fpdf{/ny exch def/ind exch def"},
    {kColour, "/idg exch def/idr exch def"},
    {kText, "^PmX 3 ny put translate 8 PxR mul ny PxR mul scale{8 ny 1 PmX^"},
    {kColour, "Ppat idr get Ppat idg get^"},
    {kText,
     "Ppat ind get GiM 1 0 translate}repeat end grestore}def^/Fudf{/ny exch def/nx exch def/ind exch def UmX 0 nx put "
     "UmX 3 ny "},
    {kText, "neg put^translate nx PxR mul ny PxR mul scale"},
    {kColour, "/LeN Upl ind get def^/PbT 10/PgT 5/PrT 0 3{ind add Urp exch get 0 LeN getinterval def}repeat^"},
    {kGrey, "/PrT Urp ind get 0 Upl ind get^getinterval def"},
    {kText, "{nx ny 8 UmX PrT "},
    {kColour, "PgT PbT "},
    {kText, "GiM 1 0 translate}repeat end grestore}def^/UdP{PdB/nx exch def UnP/ind exch def"},
    {kColour, " 10 bpat 5 gpat 0 rpat^3{0 nx getinterval exch ind add Urp exch get cvs pop}repeat^"},
    {kGrey, "^rpat 0 nx getinterval Urp ind get cvs pop "},
    {kText, "Upl ind nx put end}def^/PxS{/PwS save def PdB}def/PxE{end PwS restore}def^/PsS{PxS "},
    {kText,
     "SmX currentmatrix pop}def^/PxW{/nx exch def UnP translate ImX 0 nx put^nx PxR mul PxR scale nx 1 8 ImX "
     "rpat "},
    {kColour, "gpat bpat "},
    {kText, "GiM SmX setmatrix}def^/PhP{UnP nx 1 8 ImX rpat "},
    {kColour, "gpat bpat "},
    {kText, "GiM 0 -1 translate}def^/PhS{PxS/nx exch def translate scale ImX 0 nx put}def^end^Zo$Sta^%%EndProlog^"},
};

// The unpacking of one sample for the red plane; EPSHDR derives the other two. While the counter
// ncr is above 1 the last value lsr is stored again. At 1 the next byte is read: above 128 its low
// seven bits become the counter, so 131 stores the last value three times; otherwise the byte is
// doubled, plus 1 above 128, and becomes the new value.
constexpr std::string_view kPlaneTexts[3] = {"ncr 1 eq{org iin get/iin iin 1 add def dup 128 gt^{127 and",
                                             "/ncr exch def}{1 bitshift dup 128 gt{1 add}if/lsr exch def}^",
                                             "ifelse}{/ncr ncr 1 sub def}ifelse lsr put^"};

// Copies one identification text into the document; EPSHDR asks for kind 1 as creator, 5 as date
// and 2 as user.
void WriteIdentification(std::int32_t kind) {
    std::array<char, 40> text{};
    // The length starts at zero, so if GPRDID leaves it alone an empty text is written. The view
    // below takes just that many characters, without looking for a terminator, so it must not
    // exceed the 40 of the buffer.
    std::int32_t length = 0;
    kernel::GPRDID(kind, text, length);
    GFOTXT(PostScript().out, std::string_view(text.data(), static_cast<std::size_t>(length)));
}

// Writes the array of 256 glyph names that the font procedures install as the encoding: 32 unused
// codes, 107 names, 21 unused codes and 96 names. PostScript looks a character up by its position
// here, so the four parts must add up to 256.
void WriteVector(OutputState& out) {
    GFOTXT(out, "/ISO-Latin-1 [ 32 {/.notdef} repeat");
    GFONLN(out, 0);
    const auto name = [&out](std::string_view n) {
        // The line check comes before the slash, so a break falls between two names and never
        // inside one.
        GFONLN(out, 70);
        GFOCHR(out, '/');
        GFOTXT(out, n);
        GFOCHR(out, ' ');
    };
    for (std::int32_t c = 32; c <= 138; ++c) name(IsoLatin1Name(c));
    GFONLN(out, 70);
    // These fill the codes 139 to 159, which have no names. Without them the upper half would be
    // shifted down by 21 places.
    GFOTXT(out, "21 {/.notdef} repeat ");
    for (std::int32_t c = 160; c <= 255; ++c) name(IsoLatin1Name(c));
    GFOTXT(out, "] def");
    GFONLN(out, 0);
    // Only the name is written here. The table entries that follow supply the size and the
    // definition, so this must stay the last output of the vector.
    GFOTXT(out, "/Fdict ");
}

}  // namespace

// Returns the glyph name for a character code by subtracting the first code of its table. The view
// refers to constant text and stays valid for the whole run.
std::string_view IsoLatin1Name(std::int32_t code) {
    if (code >= 32 && code <= 138) return kLow[static_cast<std::size_t>(code - 32)];
    if (code >= 160 && code <= 255) return kHigh[static_cast<std::size_t>(code - 160)];
    // Control codes, the gap from 139 to 159 and any value outside 0 to 255 end here.
    return ".notdef";
}

// Gives read access to the raw table, with the entries for both kinds of device and the markers
// for generated parts still in it.
std::span<const PrologEntry> PrologEntries() { return kProlog; }

// Sends the prolog to the output of the shared state. It has to come before any page or drawing
// output, because those use the procedures defined here.
void EPSHDR() {
    PostScriptState& ps = PostScript();
    OutputState& out = ps.out;
    for (const PrologEntry& e : kProlog) {
        switch (e.item) {
            case kText:
                GFOTXT(out, e.text);
                break;
            case kShowpage:
                // The text lands inside the definition of PgEnd, so this one choice holds for each
                // page of the document.
                if (ps.showpage) GFOTXT(out, e.text);
                break;
            case kColour:
                // This test and the opposite one for grey entries leave exactly one form of each
                // procedure, in step with WritePixel, which writes three bytes per pixel or one by
                // the same flag.
                if (ps.colour) GFOTXT(out, e.text);
                break;
            case kGrey:
                if (!ps.colour) GFOTXT(out, e.text);
                break;
            case kCreator:
                WriteIdentification(1);
                break;
            case kDate:
                WriteIdentification(5);
                break;
            case kUser:
                WriteIdentification(2);
                break;
            case kOrigin:
                // These operands come before the 0.24 scale in PgSta, so the offsets are in
                // PostScript points. The scale makes a device unit 72 / 300 of a point, that is
                // 1/300 inch.
                GFOINT(out, ps.mx);
                if (ps.landscape) {
                    // For landscape the origin is moved up by ps.F, cut to a whole number, before
                    // the turn. After the turn by -90 degrees x runs down the sheet and y to the
                    // right, so the drawing would otherwise fall below the page.
                    GFOINT(out, ps.my + static_cast<std::int32_t>(ps.F));
                    GFOTXT(out, "translate -90 rotate^");
                } else {
                    GFOINT(out, ps.my);
                    GFOTXT(out, "translate^");
                }
                break;
            case kVector:
                WriteVector(out);
                break;
            case kTwenty:
                // One slot for each font of the text font table: the number sizes both the
                // dictionary and the Gfont array, which is indexed by font numbers 0 to 19. The
                // next text has no leading blank and relies on GFOINT to separate the number from
                // it.
                GFOINT(out, 20);
                break;
            case kResolution:
                // Becomes the divisor in PxR, the size of a pattern pixel. PatternUnit in the
                // drawing code repeats this rounding, and the two must change together: a pixel of
                // 7 units gives 43 in both places.
                GFOINT(out, static_cast<std::int32_t>(300.0f / ps.patternPixel + 0.5f));
                break;
            case kPlanes:
                // The grey form of UnP is complete in its own entries and needs no generated part.
                if (!ps.colour) break;
                // The order is fixed from two sides. UnP has pushed the blue, green and red
                // strings with red on top, so red is stored first, and the data brings each
                // pixel's bytes as red, green, blue.
                for (const char letter : {'r', 'g', 'b'}) {
                    for (std::string_view t : kPlaneTexts) {
                        // A copy is needed because the source texts are constant and letters are
                        // replaced in place.
                        std::string s(t);
                        // Only the third letter of each name changes, so for green ncr becomes ncg
                        // and lsr becomes lsg. The search goes on behind the name just handled;
                        // for red the name stays as it was, and a search from the start would find
                        // it again without end.
                        for (const char* name : {"ncr", "lsr"})
                            for (std::size_t at = s.find(name); at != std::string::npos; at = s.find(name, at + 3))
                                s[at + 2] = letter;
                        GFOTXT(out, s);
                    }
                }
                break;
        }
    }
}

}  // namespace kalbro::graphics::drivers
