// Field access of the model database: the 73 access entries through which every field value of
// a record is read (any direction other than JPUT) or written (JPUT).
//
// Each entry takes the direction, the table IDTAB and the record address IAREC, then for each of
// its fields the field number IDFLD and the value arguments of the field's access class:
//   integer, real, double:            value (out for a read, in for JPUT)
//   integer, real, double array:      array, N1 (caller's capacity), N2 (JPUT: count to store;
//                                     read: stored length, out)
//   character:                        text (its own length travels with it), LEN (JPUT: number
//                                     of characters to store; read: the field length, out)
//   character array:                  texts, N1, N2, LEN (JPUT: characters per element; read:
//                                     the field's element length)
// An IDFLD of JNONE skips that field. Every copy is bounded by the caller's capacity: N1 and the
// array's own size, the text's own length.
//
// Uniform entries: DSINTk (integers), DSIARk (integer arrays), DSREAk (reals), DSRARk (real
// arrays), DSCHRk (texts), DSCARk (text arrays), DSDBLk (doubles), DSDARk (double arrays) with
// k = 1..6 fields. Mixed entries DSMX01..DSMX25 take a fixed list of classes (EntryShapes()).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace kalbro::database {

// Array of fixed-length texts stored one after the other: element k (from 0) is
// chars[k*length .. (k+1)*length).
struct TextArray {
    // The view does not own its characters: the caller's buffer must outlive it, and a write
    // through an element lands in that buffer. Copying a TextArray copies only the pointer, the
    // size and the length, which is why the DSCARk entries can take it by value and still fill the
    // caller's texts on a read.
    std::span<char> chars;
    // Width of one element in characters, the same for the whole array. The default of 0 makes an
    // object without a set length report no elements.
    std::int32_t length = 0;
    // Number of whole elements that fit in chars, so a tail shorter than one element is not
    // counted: 25 characters with length 10 give 2, and the last 5 belong to no element.
    std::int32_t Count() const {
        // The test on length comes first because zero would divide by zero and a negative length
        // would turn into a huge unsigned divisor. Both cases count as an empty array. The
        // division runs in size_t and only the quotient is narrowed, so the count has to fit in 32
        // bits.
        return length > 0 ? static_cast<std::int32_t>(chars.size() / static_cast<std::size_t>(length)) : 0;
    }
    // Returns a writable window on element k, not a copy. The caller must keep k in 0..Count()-1,
    // because subspan requires the window to lie inside chars; on an empty array no k is valid.
    // With length 8, element 2 covers chars[16..24).
    std::span<char> Element(std::int32_t k) const {
        // Both factors are widened before they are multiplied, so the offset of a far element in a
        // large array is not limited to the 32-bit range. A negative k would become a very large
        // offset.
        return chars.subspan(static_cast<std::size_t>(k) * static_cast<std::size_t>(length),
                             static_cast<std::size_t>(length));
    }
};

// Access classes of the entries' fields.
inline constexpr std::int32_t kClassInteger = 1, kClassIntegerArray = 2, kClassDynamicInteger = 3, kClassReal = 4,
                              kClassRealArray = 5, kClassDynamicReal = 6, kClassDouble = 7, kClassDoubleArray = 8,
                              kClassDynamicDouble = 9, kClassCharacter = 10, kClassCharacterArray = 11;

// Access class of a field kind (0 for a kind outside 101..127).
std::int32_t AccessClass(std::int32_t kdfld);

// Entry code, name, number of fields and the class of each field (0 past the last).
struct EntryShape {
    // EntryShapes() is sorted by this number. Compare it when searching for an entry instead of
    // using it as an index, since the order alone does not promise that codes start at 0 or follow
    // without gaps.
    std::int32_t code;
    // A view only, so the characters it refers to must live as long as the shape is used. A string
    // literal meets this.
    std::string_view name;
    // Number of leading slots of classes in use, from 1 to 6 for the entries declared below. The
    // 73 shapes are eight uniform families of six entries, 48 together, plus the 25 mixed ones.
    std::int32_t fields;
    // One kClass value per field in argument order. DSMX05 takes an integer array and three reals,
    // which gives 2, 4, 4, 4, 0, 0 with fields = 4. Walk it by fields and not by comparing classes
    // alone: AccessClass() also returns 0 for an unknown kind, which would match the padding. The
    // dynamic classes 3, 6 and 9 have no argument form of their own among the entries below.
    std::array<std::int32_t, 6> classes;
};
// The 73 entries in code order.
std::span<const EntryShape> EntryShapes();

// The value is a reference because one signature serves both directions, so even a JPUT needs a
// variable and cannot take a literal. The function returns nothing, so a caller gets no status
// from the call itself.
void DSINT1(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1);
// One direction, one table and one record address hold for the whole call. Reading one field while
// writing another, or touching two records, takes separate calls.
void DSINT2(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2);
// Field numbers and values are all 32-bit integers here, so the compiler accepts a call with the
// two swapped. Keep them in strict pairs: field number k is argument 2k+2 and its value argument
// 2k+3, so the third pair sits at positions 8 and 9.
void DSINT3(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, std::int32_t& value3);
// A field skipped with JNONE still needs a variable in its value position, since a reference
// cannot be left out.
void DSINT4(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, std::int32_t& value3, std::int32_t idfld4,
            std::int32_t& value4);
// Give the five values separate variables on a read. Two references to the same variable would
// leave only one of the two field values in it.
void DSINT5(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, std::int32_t& value3, std::int32_t idfld4,
            std::int32_t& value4, std::int32_t idfld5, std::int32_t& value5);
// The largest integer form, with 3 + 6*2 = 15 arguments. A record with more integer fields to
// fetch needs a further call with the same IDTAB and IAREC.
void DSINT6(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, std::int32_t& value3, std::int32_t idfld4,
            std::int32_t& value4, std::int32_t idfld5, std::int32_t& value5, std::int32_t idfld6, std::int32_t& value6);
// N1 is passed by value and N2 by reference: the first is only a limit, the second carries a count
// in for JPUT and the stored length out for a read. Set N2 before a JPUT. The array is a mutable
// span in both directions, so a const array cannot be passed even for storing.
void DSIAR1(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1,
            std::span<std::int32_t> array1, std::int32_t n1_1, std::int32_t& n2_1);
// In these names the digit after the underscore is the field and the one before it tells N1 from
// N2: n1_2 is the capacity of array2 and n2_2 its count.
void DSIAR2(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1,
            std::span<std::int32_t> array1, std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2,
            std::span<std::int32_t> array2, std::int32_t n1_2, std::int32_t& n2_2);
// After a read, N2 may be larger than what the caller can hold. With a stored length of 12, N1 =
// 10 and an array of 8, at most 8 elements can have been copied while N2 says 12, so loop to the
// smallest of the three.
void DSIAR3(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1,
            std::span<std::int32_t> array1, std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2,
            std::span<std::int32_t> array2, std::int32_t n1_2, std::int32_t& n2_2, std::int32_t idfld3,
            std::span<std::int32_t> array3, std::int32_t n1_3, std::int32_t& n2_3);
// Do not use one variable for both N1 and N2 of a field in repeated reads. The call overwrites it
// with the stored length, so a capacity of 10 could become 25 for the next call, leaving only the
// span's own size as the limit.
void DSIAR4(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1,
            std::span<std::int32_t> array1, std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2,
            std::span<std::int32_t> array2, std::int32_t n1_2, std::int32_t& n2_2, std::int32_t idfld3,
            std::span<std::int32_t> array3, std::int32_t n1_3, std::int32_t& n2_3, std::int32_t idfld4,
            std::span<std::int32_t> array4, std::int32_t n1_4, std::int32_t& n2_4);
// Each array needs its own N2 variable, otherwise the lengths of two fields overwrite one another
// on a read.
void DSIAR5(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1,
            std::span<std::int32_t> array1, std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2,
            std::span<std::int32_t> array2, std::int32_t n1_2, std::int32_t& n2_2, std::int32_t idfld3,
            std::span<std::int32_t> array3, std::int32_t n1_3, std::int32_t& n2_3, std::int32_t idfld4,
            std::span<std::int32_t> array4, std::int32_t n1_4, std::int32_t& n2_4, std::int32_t idfld5,
            std::span<std::int32_t> array5, std::int32_t n1_5, std::int32_t& n2_5);
// Four arguments per field give 3 + 6*4 = 27. N1 and N2 are both integers next to each other, so a
// swap between them compiles and passes the count as the capacity.
void DSIAR6(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1,
            std::span<std::int32_t> array1, std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2,
            std::span<std::int32_t> array2, std::int32_t n1_2, std::int32_t& n2_2, std::int32_t idfld3,
            std::span<std::int32_t> array3, std::int32_t n1_3, std::int32_t& n2_3, std::int32_t idfld4,
            std::span<std::int32_t> array4, std::int32_t n1_4, std::int32_t& n2_4, std::int32_t idfld5,
            std::span<std::int32_t> array5, std::int32_t n1_5, std::int32_t& n2_5, std::int32_t idfld6,
            std::span<std::int32_t> array6, std::int32_t n1_6, std::int32_t& n2_6);
// A float reference binds only to a float variable, so passing an int or a double variable here is
// rejected by the compiler instead of being converted through a temporary that would lose the
// result of a read.
void DSREA1(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, float& value1);
// The argument layout matches DSINT2 with float in place of the integer values, which lets the
// compiler catch a field number put where a value belongs.
void DSREA2(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, float& value1,
            std::int32_t idfld2, float& value2);
// On a JPUT the three values are inputs and must be set before the call, except for a field
// skipped with JNONE.
void DSREA3(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, float& value1,
            std::int32_t idfld2, float& value2, std::int32_t idfld3, float& value3);
// A real field and a double field cannot share a uniform entry. Fetch the reals here and the
// doubles through DSDBLk with the same record address.
void DSREA4(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, float& value1,
            std::int32_t idfld2, float& value2, std::int32_t idfld3, float& value3, std::int32_t idfld4, float& value4);
// The k in the name is the number of field positions, not of fields transferred: with two
// positions set to JNONE this call moves three reals.
void DSREA5(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, float& value1,
            std::int32_t idfld2, float& value2, std::int32_t idfld3, float& value3, std::int32_t idfld4, float& value4,
            std::int32_t idfld5, float& value5);
// Six is the upper limit of fields for an entry, the same number as the slots in
// EntryShape::classes.
void DSREA6(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, float& value1,
            std::int32_t idfld2, float& value2, std::int32_t idfld3, float& value3, std::int32_t idfld4, float& value4,
            std::int32_t idfld5, float& value5, std::int32_t idfld6, float& value6);
// The span takes its size from the container at the call, so a vector must be resized before a
// read. An empty one has room for nothing, whatever N1 says.
void DSRAR1(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<float> array1,
            std::int32_t n1_1, std::int32_t& n2_1);
// Capacity and count are kept per field, so arrays of different sizes can go through one call.
void DSRAR2(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<float> array1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, std::span<float> array2, std::int32_t n1_2,
            std::int32_t& n2_2);
// To use only part of a larger array, pass a smaller N1 or a subspan. Passing an N1 above the
// span's size does not widen the limit.
void DSRAR3(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<float> array1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, std::span<float> array2, std::int32_t n1_2,
            std::int32_t& n2_2, std::int32_t idfld3, std::span<float> array3, std::int32_t n1_3, std::int32_t& n2_3);
// Keep the four spans apart in memory on a read. Overlapping ones would receive the elements of
// more than one field in the same places.
void DSRAR4(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<float> array1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, std::span<float> array2, std::int32_t n1_2,
            std::int32_t& n2_2, std::int32_t idfld3, std::span<float> array3, std::int32_t n1_3, std::int32_t& n2_3,
            std::int32_t idfld4, std::span<float> array4, std::int32_t n1_4, std::int32_t& n2_4);
// When N2 carries the result of a read into a later JPUT, check it against the elements really
// held: a stored length of 30 read into 20 places leaves only 20 valid elements to store.
void DSRAR5(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<float> array1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, std::span<float> array2, std::int32_t n1_2,
            std::int32_t& n2_2, std::int32_t idfld3, std::span<float> array3, std::int32_t n1_3, std::int32_t& n2_3,
            std::int32_t idfld4, std::span<float> array4, std::int32_t n1_4, std::int32_t& n2_4, std::int32_t idfld5,
            std::span<float> array5, std::int32_t n1_5, std::int32_t& n2_5);
// Same argument layout as DSIAR6, with float spans. The element type is the only thing that makes
// the compiler reject an integer array passed here.
void DSRAR6(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<float> array1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, std::span<float> array2, std::int32_t n1_2,
            std::int32_t& n2_2, std::int32_t idfld3, std::span<float> array3, std::int32_t n1_3, std::int32_t& n2_3,
            std::int32_t idfld4, std::span<float> array4, std::int32_t n1_4, std::int32_t& n2_4, std::int32_t idfld5,
            std::span<float> array5, std::int32_t n1_5, std::int32_t& n2_5, std::int32_t idfld6,
            std::span<float> array6, std::int32_t n1_6, std::int32_t& n2_6);
// There is no N1 for a text, because the span's size is the capacity. LEN is a separate number:
// for JPUT it may be smaller than the span, as when 5 characters of a 20-character buffer are
// stored. A char array converts to a span of its full size, including the place of a terminating
// null.
void DSCHR1(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<char> text1,
            std::int32_t& len1);
// After a read, LEN is the field length and can exceed the text's size. With a field of 40 and a
// buffer of 16, no more than 16 characters can have arrived, so limit later use to the smaller
// number.
void DSCHR2(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<char> text1,
            std::int32_t& len1, std::int32_t idfld2, std::span<char> text2, std::int32_t& len2);
// LEN is overwritten by a read. Set it again before a JPUT if fewer characters than the field
// length are to be stored.
void DSCHR3(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<char> text1,
            std::int32_t& len1, std::int32_t idfld2, std::span<char> text2, std::int32_t& len2, std::int32_t idfld3,
            std::span<char> text3, std::int32_t& len3);
// A string literal cannot be passed as a text even for JPUT, since its characters are const and
// the span is mutable. Copy it into a buffer first.
void DSCHR4(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<char> text1,
            std::int32_t& len1, std::int32_t idfld2, std::span<char> text2, std::int32_t& len2, std::int32_t idfld3,
            std::span<char> text3, std::int32_t& len3, std::int32_t idfld4, std::span<char> text4, std::int32_t& len4);
// The texts do not promise a terminating null after a read. Build strings from the span and a
// length instead of handing the buffer to a C string function.
void DSCHR5(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<char> text1,
            std::int32_t& len1, std::int32_t idfld2, std::span<char> text2, std::int32_t& len2, std::int32_t idfld3,
            std::span<char> text3, std::int32_t& len3, std::int32_t idfld4, std::span<char> text4, std::int32_t& len4,
            std::int32_t idfld5, std::span<char> text5, std::int32_t& len5);
// Three arguments per field, so six texts make 3 + 6*3 = 21 arguments.
void DSCHR6(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<char> text1,
            std::int32_t& len1, std::int32_t idfld2, std::span<char> text2, std::int32_t& len2, std::int32_t idfld3,
            std::span<char> text3, std::int32_t& len3, std::int32_t idfld4, std::span<char> text4, std::int32_t& len4,
            std::int32_t idfld5, std::span<char> text5, std::int32_t& len5, std::int32_t idfld6, std::span<char> text6,
            std::int32_t& len6);
// Two widths meet here: texts1.length is the width of the caller's slots, while LEN is the field's
// element length on a read and the characters per element on a JPUT. They may differ. With slots
// of 8 and a field element length of 12, each slot still has room for only 8 characters.
void DSCAR1(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, TextArray texts1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t& len1);
// N1 counts elements, not characters. A buffer of 80 characters with length 10 holds 8 texts, so
// Count() is the largest N1 that the buffer can back.
void DSCAR2(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, TextArray texts1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t& len1, std::int32_t idfld2, TextArray texts2,
            std::int32_t n1_2, std::int32_t& n2_2, std::int32_t& len2);
// Set texts.length before the call in both directions. With the default of 0 the array has no
// elements, so there is no room to read into and nothing to store from.
void DSCAR3(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, TextArray texts1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t& len1, std::int32_t idfld2, TextArray texts2,
            std::int32_t n1_2, std::int32_t& n2_2, std::int32_t& len2, std::int32_t idfld3, TextArray texts3,
            std::int32_t n1_3, std::int32_t& n2_3, std::int32_t& len3);
// N2 and LEN are separate outputs of a read and need separate variables per field; both are
// integers, so a swap is not caught at compile time.
void DSCAR4(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, TextArray texts1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t& len1, std::int32_t idfld2, TextArray texts2,
            std::int32_t n1_2, std::int32_t& n2_2, std::int32_t& len2, std::int32_t idfld3, TextArray texts3,
            std::int32_t n1_3, std::int32_t& n2_3, std::int32_t& len3, std::int32_t idfld4, TextArray texts4,
            std::int32_t n1_4, std::int32_t& n2_4, std::int32_t& len4);
// The slot width belongs to the individual TextArray, so the five arrays can have different widths
// in one call.
void DSCAR5(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, TextArray texts1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t& len1, std::int32_t idfld2, TextArray texts2,
            std::int32_t n1_2, std::int32_t& n2_2, std::int32_t& len2, std::int32_t idfld3, TextArray texts3,
            std::int32_t n1_3, std::int32_t& n2_3, std::int32_t& len3, std::int32_t idfld4, TextArray texts4,
            std::int32_t n1_4, std::int32_t& n2_4, std::int32_t& len4, std::int32_t idfld5, TextArray texts5,
            std::int32_t n1_5, std::int32_t& n2_5, std::int32_t& len5);
// The longest argument list among the entries: five per field give 3 + 6*5 = 33.
void DSCAR6(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, TextArray texts1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t& len1, std::int32_t idfld2, TextArray texts2,
            std::int32_t n1_2, std::int32_t& n2_2, std::int32_t& len2, std::int32_t idfld3, TextArray texts3,
            std::int32_t n1_3, std::int32_t& n2_3, std::int32_t& len3, std::int32_t idfld4, TextArray texts4,
            std::int32_t n1_4, std::int32_t& n2_4, std::int32_t& len4, std::int32_t idfld5, TextArray texts5,
            std::int32_t n1_5, std::int32_t& n2_5, std::int32_t& len5, std::int32_t idfld6, TextArray texts6,
            std::int32_t n1_6, std::int32_t& n2_6, std::int32_t& len6);
// A float variable does not bind to the double reference, so a field read here cannot silently
// lose precision on its way to the caller.
void DSDBL1(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, double& value1);
// Doubles occur only in the uniform entries. None of DSMX01 to DSMX25 takes a double or a double
// array, so a record with doubles and other classes needs at least two calls.
void DSDBL2(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, double& value1,
            std::int32_t idfld2, double& value2);
// Same pairing of field number and value as DSREA3; only the width of the values differs.
void DSDBL3(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, double& value1,
            std::int32_t idfld2, double& value2, std::int32_t idfld3, double& value3);
// Unused positions can be filled with JNONE and a spare double variable, which allows one call
// site to serve records with fewer fields of interest.
void DSDBL4(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, double& value1,
            std::int32_t idfld2, double& value2, std::int32_t idfld3, double& value3, std::int32_t idfld4,
            double& value4);
// The five field numbers are independent arguments, so their order in the call is the caller's
// choice, as long as each value stays with its own number.
void DSDBL5(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, double& value1,
            std::int32_t idfld2, double& value2, std::int32_t idfld3, double& value3, std::int32_t idfld4,
            double& value4, std::int32_t idfld5, double& value5);
// A call with more than six doubles has to be split. Keep the same direction and record address in
// both parts.
void DSDBL6(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, double& value1,
            std::int32_t idfld2, double& value2, std::int32_t idfld3, double& value3, std::int32_t idfld4,
            double& value4, std::int32_t idfld5, double& value5, std::int32_t idfld6, double& value6);
// N1 and N2 count doubles, not bytes: an array of 10 elements takes N1 = 10, although it occupies
// 80 bytes where a double has 8.
void DSDAR1(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<double> array1,
            std::int32_t n1_1, std::int32_t& n2_1);
// A span of float does not convert to a span of double, so single-precision data must first be
// copied into a double array.
void DSDAR2(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<double> array1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, std::span<double> array2, std::int32_t n1_2,
            std::int32_t& n2_2);
// N2 is needed even by a caller who knows the length in advance, because the read writes the
// stored length through it.
void DSDAR3(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<double> array1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, std::span<double> array2, std::int32_t n1_2,
            std::int32_t& n2_2, std::int32_t idfld3, std::span<double> array3, std::int32_t n1_3, std::int32_t& n2_3);
// Initialise the N2 of every field that a JPUT stores; a value left over from an earlier read
// would be taken as the count.
void DSDAR4(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<double> array1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, std::span<double> array2, std::int32_t n1_2,
            std::int32_t& n2_2, std::int32_t idfld3, std::span<double> array3, std::int32_t n1_3, std::int32_t& n2_3,
            std::int32_t idfld4, std::span<double> array4, std::int32_t n1_4, std::int32_t& n2_4);
// N1 limits its own array only. It gives no total over the five arrays.
void DSDAR5(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<double> array1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, std::span<double> array2, std::int32_t n1_2,
            std::int32_t& n2_2, std::int32_t idfld3, std::span<double> array3, std::int32_t n1_3, std::int32_t& n2_3,
            std::int32_t idfld4, std::span<double> array4, std::int32_t n1_4, std::int32_t& n2_4, std::int32_t idfld5,
            std::span<double> array5, std::int32_t n1_5, std::int32_t& n2_5);
// Same layout as DSIAR6 and DSRAR6, 27 arguments in all.
void DSDAR6(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<double> array1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, std::span<double> array2, std::int32_t n1_2,
            std::int32_t& n2_2, std::int32_t idfld3, std::span<double> array3, std::int32_t n1_3, std::int32_t& n2_3,
            std::int32_t idfld4, std::span<double> array4, std::int32_t n1_4, std::int32_t& n2_4, std::int32_t idfld5,
            std::span<double> array5, std::int32_t n1_5, std::int32_t& n2_5, std::int32_t idfld6,
            std::span<double> array6, std::int32_t n1_6, std::int32_t& n2_6);
// The mixed entries follow a pattern over five classes in fixed order: integer, integer array,
// real, real array, character. DSMX01 to DSMX10 are the ten possible pairs, with three integers,
// three reals or two texts where those classes occur and one array of a kind. The suffix is the
// position in the call, so the only array here is array4.
void DSMX01(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, std::int32_t& value3, std::int32_t idfld4,
            std::span<std::int32_t> array4, std::int32_t n1_4, std::int32_t& n2_4);
// Pair of integer and real, three of each. It is the only mixed entry that uses six fields.
void DSMX02(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, std::int32_t& value3, std::int32_t idfld4,
            float& value4, std::int32_t idfld5, float& value5, std::int32_t idfld6, float& value6);
void DSMX03(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, std::int32_t& value3, std::int32_t idfld4,
            std::span<float> array4, std::int32_t n1_4, std::int32_t& n2_4);
// Pair of integer and character. Texts come last in a mixed entry that has them, and each brings
// its own LEN and no N1.
void DSMX04(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, std::int32_t& value3, std::int32_t idfld4,
            std::span<char> text4, std::int32_t& len4, std::int32_t idfld5, std::span<char> text5, std::int32_t& len5);
void DSMX05(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1,
            std::span<std::int32_t> array1, std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, float& value2,
            std::int32_t idfld3, float& value3, std::int32_t idfld4, float& value4);
// Pair of the two array classes, the shortest mixed list with two fields and 11 arguments.
void DSMX06(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1,
            std::span<std::int32_t> array1, std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2,
            std::span<float> array2, std::int32_t n1_2, std::int32_t& n2_2);
void DSMX07(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1,
            std::span<std::int32_t> array1, std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2,
            std::span<char> text2, std::int32_t& len2, std::int32_t idfld3, std::span<char> text3, std::int32_t& len3);
// Pair of real and real array. Both use float, but a single value and a span do not convert into
// each other, so a shifted argument fails to compile.
void DSMX08(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, float& value1,
            std::int32_t idfld2, float& value2, std::int32_t idfld3, float& value3, std::int32_t idfld4,
            std::span<float> array4, std::int32_t n1_4, std::int32_t& n2_4);
void DSMX09(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, float& value1,
            std::int32_t idfld2, float& value2, std::int32_t idfld3, float& value3, std::int32_t idfld4,
            std::span<char> text4, std::int32_t& len4, std::int32_t idfld5, std::span<char> text5, std::int32_t& len5);
// Tenth and last pair, real array and character, which ends the group that repeats scalar classes
// three times.
void DSMX10(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<float> array1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, std::span<char> text2, std::int32_t& len2,
            std::int32_t idfld3, std::span<char> text3, std::int32_t& len3);
// DSMX11 to DSMX20 are the ten ways to pick three of the five classes, in the same order. Integers
// now come in twos and the other classes once, so here two integers, an integer array and a real.
void DSMX11(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, std::span<std::int32_t> array3,
            std::int32_t n1_3, std::int32_t& n2_3, std::int32_t idfld4, float& value4);
void DSMX12(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, std::span<std::int32_t> array3,
            std::int32_t n1_3, std::int32_t& n2_3, std::int32_t idfld4, std::span<float> array4, std::int32_t n1_4,
            std::int32_t& n2_4);
void DSMX13(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, std::span<std::int32_t> array3,
            std::int32_t n1_3, std::int32_t& n2_3, std::int32_t idfld4, std::span<char> text4, std::int32_t& len4);
// First of the three-class entries without an integer array, so the real follows the two integers
// directly at position 3.
void DSMX14(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, float& value3, std::int32_t idfld4,
            std::span<float> array4, std::int32_t n1_4, std::int32_t& n2_4);
void DSMX15(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, float& value3, std::int32_t idfld4,
            std::span<char> text4, std::int32_t& len4);
void DSMX16(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, std::span<float> array3, std::int32_t n1_3,
            std::int32_t& n2_3, std::int32_t idfld4, std::span<char> text4, std::int32_t& len4);
// From here to DSMX20 the three-class entries have no single integer. A caller who needs one must
// pick another entry or make a second call.
void DSMX17(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1,
            std::span<std::int32_t> array1, std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, float& value2,
            std::int32_t idfld3, std::span<float> array3, std::int32_t n1_3, std::int32_t& n2_3);
void DSMX18(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1,
            std::span<std::int32_t> array1, std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, float& value2,
            std::int32_t idfld3, std::span<char> text3, std::int32_t& len3);
void DSMX19(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1,
            std::span<std::int32_t> array1, std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2,
            std::span<float> array2, std::int32_t n1_2, std::int32_t& n2_2, std::int32_t idfld3, std::span<char> text3,
            std::int32_t& len3);
// The last of the ten triples: real, real array and character.
void DSMX20(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, float& value1,
            std::int32_t idfld2, std::span<float> array2, std::int32_t n1_2, std::int32_t& n2_2, std::int32_t idfld3,
            std::span<char> text3, std::int32_t& len3);
// DSMX21 to DSMX25 each leave out one of the five classes and take one field of the other four.
// This one leaves out the character class, DSMX22 the real array.
void DSMX21(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::span<std::int32_t> array2, std::int32_t n1_2, std::int32_t& n2_2,
            std::int32_t idfld3, float& value3, std::int32_t idfld4, std::span<float> array4, std::int32_t n1_4,
            std::int32_t& n2_4);
void DSMX22(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::span<std::int32_t> array2, std::int32_t n1_2, std::int32_t& n2_2,
            std::int32_t idfld3, float& value3, std::int32_t idfld4, std::span<char> text4, std::int32_t& len4);
// Leaves out the single real. With two arrays, a text and an integer it has 3 + 2 + 4 + 4 + 3 = 16
// arguments, the highest number among the mixed entries, shared with DSMX25.
void DSMX23(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::span<std::int32_t> array2, std::int32_t n1_2, std::int32_t& n2_2,
            std::int32_t idfld3, std::span<float> array3, std::int32_t n1_3, std::int32_t& n2_3, std::int32_t idfld4,
            std::span<char> text4, std::int32_t& len4);
// Leaves out the integer array, so array3 is the only field with N1 and N2.
void DSMX24(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, float& value2, std::int32_t idfld3, std::span<float> array3, std::int32_t n1_3,
            std::int32_t& n2_3, std::int32_t idfld4, std::span<char> text4, std::int32_t& len4);
// Leaves out the single integer and closes the pattern: 10 pairs, 10 triples and 5 sets of four
// make 25. A change to this list or its order must be matched in the classes that EntryShapes()
// gives for the same entry.
void DSMX25(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1,
            std::span<std::int32_t> array1, std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, float& value2,
            std::int32_t idfld3, std::span<float> array3, std::int32_t n1_3, std::int32_t& n2_3, std::int32_t idfld4,
            std::span<char> text4, std::int32_t& len4);

}  // namespace kalbro::database
