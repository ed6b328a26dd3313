// The 73 field-access entries: each records its fields and their value arguments and hands the
// call to the common field-access routine with its entry code.
#include <array>

#include "database/field_access.h"
#include "database/record_internals.h"

namespace kalbro::database {

namespace {

// One field of each access class, with the caller's value arguments: a value, an array (room
// n1, count n2), a text (length len) and an array of texts.
AccessField IntValue(std::int32_t idfld, std::int32_t& value) {
    return {.idfld = idfld, .entryClass = 1, .ivalue = &value};
}
AccessField IntArray(std::int32_t idfld, std::span<std::int32_t> array, std::int32_t n1, std::int32_t& n2) {
    return {.idfld = idfld, .entryClass = 2, .iarr = array, .n1 = n1, .n2 = &n2};
}
AccessField RealValue(std::int32_t idfld, float& value) { return {.idfld = idfld, .entryClass = 4, .rvalue = &value}; }
AccessField RealArray(std::int32_t idfld, std::span<float> array, std::int32_t n1, std::int32_t& n2) {
    return {.idfld = idfld, .entryClass = 5, .rarr = array, .n1 = n1, .n2 = &n2};
}
AccessField DoubleValue(std::int32_t idfld, double& value) {
    return {.idfld = idfld, .entryClass = 7, .dvalue = &value};
}
AccessField DoubleArray(std::int32_t idfld, std::span<double> array, std::int32_t n1, std::int32_t& n2) {
    return {.idfld = idfld, .entryClass = 8, .darr = array, .n1 = n1, .n2 = &n2};
}
AccessField Text(std::int32_t idfld, std::span<char> text, std::int32_t& len) {
    return {.idfld = idfld, .entryClass = 10, .text = text, .len = &len};
}
AccessField Texts(std::int32_t idfld, TextArray texts, std::int32_t n1, std::int32_t& n2, std::int32_t& len) {
    return {.idfld = idfld, .entryClass = 11, .n1 = n1, .n2 = &n2, .len = &len, .texts = texts};
}

}  // namespace

void DSINT1(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1) {
    std::array f{IntValue(idfld1, value1)};
    DSXXXX(jdir, idtab, iarec, 1, f);
}

void DSINT2(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2) {
    std::array f{IntValue(idfld1, value1), IntValue(idfld2, value2)};
    DSXXXX(jdir, idtab, iarec, 2, f);
}

void DSINT3(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, std::int32_t& value3) {
    std::array f{IntValue(idfld1, value1), IntValue(idfld2, value2), IntValue(idfld3, value3)};
    DSXXXX(jdir, idtab, iarec, 3, f);
}

void DSINT4(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, std::int32_t& value3, std::int32_t idfld4,
            std::int32_t& value4) {
    std::array f{IntValue(idfld1, value1), IntValue(idfld2, value2), IntValue(idfld3, value3),
                 IntValue(idfld4, value4)};
    DSXXXX(jdir, idtab, iarec, 4, f);
}

void DSINT5(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, std::int32_t& value3, std::int32_t idfld4,
            std::int32_t& value4, std::int32_t idfld5, std::int32_t& value5) {
    std::array f{IntValue(idfld1, value1), IntValue(idfld2, value2), IntValue(idfld3, value3), IntValue(idfld4, value4),
                 IntValue(idfld5, value5)};
    DSXXXX(jdir, idtab, iarec, 5, f);
}

void DSINT6(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, std::int32_t& value3, std::int32_t idfld4,
            std::int32_t& value4, std::int32_t idfld5, std::int32_t& value5, std::int32_t idfld6,
            std::int32_t& value6) {
    std::array f{IntValue(idfld1, value1), IntValue(idfld2, value2), IntValue(idfld3, value3),
                 IntValue(idfld4, value4), IntValue(idfld5, value5), IntValue(idfld6, value6)};
    DSXXXX(jdir, idtab, iarec, 6, f);
}

void DSIAR1(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1,
            std::span<std::int32_t> array1, std::int32_t n1_1, std::int32_t& n2_1) {
    std::array f{IntArray(idfld1, array1, n1_1, n2_1)};
    DSXXXX(jdir, idtab, iarec, 7, f);
}

void DSIAR2(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1,
            std::span<std::int32_t> array1, std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2,
            std::span<std::int32_t> array2, std::int32_t n1_2, std::int32_t& n2_2) {
    std::array f{IntArray(idfld1, array1, n1_1, n2_1), IntArray(idfld2, array2, n1_2, n2_2)};
    DSXXXX(jdir, idtab, iarec, 8, f);
}

void DSIAR3(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1,
            std::span<std::int32_t> array1, std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2,
            std::span<std::int32_t> array2, std::int32_t n1_2, std::int32_t& n2_2, std::int32_t idfld3,
            std::span<std::int32_t> array3, std::int32_t n1_3, std::int32_t& n2_3) {
    std::array f{IntArray(idfld1, array1, n1_1, n2_1), IntArray(idfld2, array2, n1_2, n2_2),
                 IntArray(idfld3, array3, n1_3, n2_3)};
    DSXXXX(jdir, idtab, iarec, 9, f);
}

void DSIAR4(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1,
            std::span<std::int32_t> array1, std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2,
            std::span<std::int32_t> array2, std::int32_t n1_2, std::int32_t& n2_2, std::int32_t idfld3,
            std::span<std::int32_t> array3, std::int32_t n1_3, std::int32_t& n2_3, std::int32_t idfld4,
            std::span<std::int32_t> array4, std::int32_t n1_4, std::int32_t& n2_4) {
    std::array f{IntArray(idfld1, array1, n1_1, n2_1), IntArray(idfld2, array2, n1_2, n2_2),
                 IntArray(idfld3, array3, n1_3, n2_3), IntArray(idfld4, array4, n1_4, n2_4)};
    DSXXXX(jdir, idtab, iarec, 10, f);
}

void DSIAR5(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1,
            std::span<std::int32_t> array1, std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2,
            std::span<std::int32_t> array2, std::int32_t n1_2, std::int32_t& n2_2, std::int32_t idfld3,
            std::span<std::int32_t> array3, std::int32_t n1_3, std::int32_t& n2_3, std::int32_t idfld4,
            std::span<std::int32_t> array4, std::int32_t n1_4, std::int32_t& n2_4, std::int32_t idfld5,
            std::span<std::int32_t> array5, std::int32_t n1_5, std::int32_t& n2_5) {
    std::array f{IntArray(idfld1, array1, n1_1, n2_1), IntArray(idfld2, array2, n1_2, n2_2),
                 IntArray(idfld3, array3, n1_3, n2_3), IntArray(idfld4, array4, n1_4, n2_4),
                 IntArray(idfld5, array5, n1_5, n2_5)};
    DSXXXX(jdir, idtab, iarec, 11, f);
}

void DSIAR6(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1,
            std::span<std::int32_t> array1, std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2,
            std::span<std::int32_t> array2, std::int32_t n1_2, std::int32_t& n2_2, std::int32_t idfld3,
            std::span<std::int32_t> array3, std::int32_t n1_3, std::int32_t& n2_3, std::int32_t idfld4,
            std::span<std::int32_t> array4, std::int32_t n1_4, std::int32_t& n2_4, std::int32_t idfld5,
            std::span<std::int32_t> array5, std::int32_t n1_5, std::int32_t& n2_5, std::int32_t idfld6,
            std::span<std::int32_t> array6, std::int32_t n1_6, std::int32_t& n2_6) {
    std::array f{IntArray(idfld1, array1, n1_1, n2_1), IntArray(idfld2, array2, n1_2, n2_2),
                 IntArray(idfld3, array3, n1_3, n2_3), IntArray(idfld4, array4, n1_4, n2_4),
                 IntArray(idfld5, array5, n1_5, n2_5), IntArray(idfld6, array6, n1_6, n2_6)};
    DSXXXX(jdir, idtab, iarec, 12, f);
}

void DSREA1(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, float& value1) {
    std::array f{RealValue(idfld1, value1)};
    DSXXXX(jdir, idtab, iarec, 13, f);
}

void DSREA2(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, float& value1,
            std::int32_t idfld2, float& value2) {
    std::array f{RealValue(idfld1, value1), RealValue(idfld2, value2)};
    DSXXXX(jdir, idtab, iarec, 14, f);
}

void DSREA3(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, float& value1,
            std::int32_t idfld2, float& value2, std::int32_t idfld3, float& value3) {
    std::array f{RealValue(idfld1, value1), RealValue(idfld2, value2), RealValue(idfld3, value3)};
    DSXXXX(jdir, idtab, iarec, 15, f);
}

void DSREA4(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, float& value1,
            std::int32_t idfld2, float& value2, std::int32_t idfld3, float& value3, std::int32_t idfld4,
            float& value4) {
    std::array f{RealValue(idfld1, value1), RealValue(idfld2, value2), RealValue(idfld3, value3),
                 RealValue(idfld4, value4)};
    DSXXXX(jdir, idtab, iarec, 16, f);
}

void DSREA5(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, float& value1,
            std::int32_t idfld2, float& value2, std::int32_t idfld3, float& value3, std::int32_t idfld4, float& value4,
            std::int32_t idfld5, float& value5) {
    std::array f{RealValue(idfld1, value1), RealValue(idfld2, value2), RealValue(idfld3, value3),
                 RealValue(idfld4, value4), RealValue(idfld5, value5)};
    DSXXXX(jdir, idtab, iarec, 17, f);
}

void DSREA6(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, float& value1,
            std::int32_t idfld2, float& value2, std::int32_t idfld3, float& value3, std::int32_t idfld4, float& value4,
            std::int32_t idfld5, float& value5, std::int32_t idfld6, float& value6) {
    std::array f{RealValue(idfld1, value1), RealValue(idfld2, value2), RealValue(idfld3, value3),
                 RealValue(idfld4, value4), RealValue(idfld5, value5), RealValue(idfld6, value6)};
    DSXXXX(jdir, idtab, iarec, 18, f);
}

void DSRAR1(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<float> array1,
            std::int32_t n1_1, std::int32_t& n2_1) {
    std::array f{RealArray(idfld1, array1, n1_1, n2_1)};
    DSXXXX(jdir, idtab, iarec, 19, f);
}

void DSRAR2(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<float> array1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, std::span<float> array2, std::int32_t n1_2,
            std::int32_t& n2_2) {
    std::array f{RealArray(idfld1, array1, n1_1, n2_1), RealArray(idfld2, array2, n1_2, n2_2)};
    DSXXXX(jdir, idtab, iarec, 20, f);
}

void DSRAR3(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<float> array1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, std::span<float> array2, std::int32_t n1_2,
            std::int32_t& n2_2, std::int32_t idfld3, std::span<float> array3, std::int32_t n1_3, std::int32_t& n2_3) {
    std::array f{RealArray(idfld1, array1, n1_1, n2_1), RealArray(idfld2, array2, n1_2, n2_2),
                 RealArray(idfld3, array3, n1_3, n2_3)};
    DSXXXX(jdir, idtab, iarec, 21, f);
}

void DSRAR4(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<float> array1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, std::span<float> array2, std::int32_t n1_2,
            std::int32_t& n2_2, std::int32_t idfld3, std::span<float> array3, std::int32_t n1_3, std::int32_t& n2_3,
            std::int32_t idfld4, std::span<float> array4, std::int32_t n1_4, std::int32_t& n2_4) {
    std::array f{RealArray(idfld1, array1, n1_1, n2_1), RealArray(idfld2, array2, n1_2, n2_2),
                 RealArray(idfld3, array3, n1_3, n2_3), RealArray(idfld4, array4, n1_4, n2_4)};
    DSXXXX(jdir, idtab, iarec, 22, f);
}

void DSRAR5(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<float> array1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, std::span<float> array2, std::int32_t n1_2,
            std::int32_t& n2_2, std::int32_t idfld3, std::span<float> array3, std::int32_t n1_3, std::int32_t& n2_3,
            std::int32_t idfld4, std::span<float> array4, std::int32_t n1_4, std::int32_t& n2_4, std::int32_t idfld5,
            std::span<float> array5, std::int32_t n1_5, std::int32_t& n2_5) {
    std::array f{RealArray(idfld1, array1, n1_1, n2_1), RealArray(idfld2, array2, n1_2, n2_2),
                 RealArray(idfld3, array3, n1_3, n2_3), RealArray(idfld4, array4, n1_4, n2_4),
                 RealArray(idfld5, array5, n1_5, n2_5)};
    DSXXXX(jdir, idtab, iarec, 23, f);
}

void DSRAR6(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<float> array1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, std::span<float> array2, std::int32_t n1_2,
            std::int32_t& n2_2, std::int32_t idfld3, std::span<float> array3, std::int32_t n1_3, std::int32_t& n2_3,
            std::int32_t idfld4, std::span<float> array4, std::int32_t n1_4, std::int32_t& n2_4, std::int32_t idfld5,
            std::span<float> array5, std::int32_t n1_5, std::int32_t& n2_5, std::int32_t idfld6,
            std::span<float> array6, std::int32_t n1_6, std::int32_t& n2_6) {
    std::array f{RealArray(idfld1, array1, n1_1, n2_1), RealArray(idfld2, array2, n1_2, n2_2),
                 RealArray(idfld3, array3, n1_3, n2_3), RealArray(idfld4, array4, n1_4, n2_4),
                 RealArray(idfld5, array5, n1_5, n2_5), RealArray(idfld6, array6, n1_6, n2_6)};
    DSXXXX(jdir, idtab, iarec, 24, f);
}

void DSCHR1(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<char> text1,
            std::int32_t& len1) {
    std::array f{Text(idfld1, text1, len1)};
    DSXXXX(jdir, idtab, iarec, 25, f);
}

void DSCHR2(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<char> text1,
            std::int32_t& len1, std::int32_t idfld2, std::span<char> text2, std::int32_t& len2) {
    std::array f{Text(idfld1, text1, len1), Text(idfld2, text2, len2)};
    DSXXXX(jdir, idtab, iarec, 26, f);
}

void DSCHR3(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<char> text1,
            std::int32_t& len1, std::int32_t idfld2, std::span<char> text2, std::int32_t& len2, std::int32_t idfld3,
            std::span<char> text3, std::int32_t& len3) {
    std::array f{Text(idfld1, text1, len1), Text(idfld2, text2, len2), Text(idfld3, text3, len3)};
    DSXXXX(jdir, idtab, iarec, 27, f);
}

void DSCHR4(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<char> text1,
            std::int32_t& len1, std::int32_t idfld2, std::span<char> text2, std::int32_t& len2, std::int32_t idfld3,
            std::span<char> text3, std::int32_t& len3, std::int32_t idfld4, std::span<char> text4, std::int32_t& len4) {
    std::array f{Text(idfld1, text1, len1), Text(idfld2, text2, len2), Text(idfld3, text3, len3),
                 Text(idfld4, text4, len4)};
    DSXXXX(jdir, idtab, iarec, 28, f);
}

void DSCHR5(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<char> text1,
            std::int32_t& len1, std::int32_t idfld2, std::span<char> text2, std::int32_t& len2, std::int32_t idfld3,
            std::span<char> text3, std::int32_t& len3, std::int32_t idfld4, std::span<char> text4, std::int32_t& len4,
            std::int32_t idfld5, std::span<char> text5, std::int32_t& len5) {
    std::array f{Text(idfld1, text1, len1), Text(idfld2, text2, len2), Text(idfld3, text3, len3),
                 Text(idfld4, text4, len4), Text(idfld5, text5, len5)};
    DSXXXX(jdir, idtab, iarec, 29, f);
}

void DSCHR6(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<char> text1,
            std::int32_t& len1, std::int32_t idfld2, std::span<char> text2, std::int32_t& len2, std::int32_t idfld3,
            std::span<char> text3, std::int32_t& len3, std::int32_t idfld4, std::span<char> text4, std::int32_t& len4,
            std::int32_t idfld5, std::span<char> text5, std::int32_t& len5, std::int32_t idfld6, std::span<char> text6,
            std::int32_t& len6) {
    std::array f{Text(idfld1, text1, len1), Text(idfld2, text2, len2), Text(idfld3, text3, len3),
                 Text(idfld4, text4, len4), Text(idfld5, text5, len5), Text(idfld6, text6, len6)};
    DSXXXX(jdir, idtab, iarec, 30, f);
}

void DSCAR1(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, TextArray texts1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t& len1) {
    std::array f{Texts(idfld1, texts1, n1_1, n2_1, len1)};
    DSXXXX(jdir, idtab, iarec, 31, f);
}

void DSCAR2(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, TextArray texts1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t& len1, std::int32_t idfld2, TextArray texts2,
            std::int32_t n1_2, std::int32_t& n2_2, std::int32_t& len2) {
    std::array f{Texts(idfld1, texts1, n1_1, n2_1, len1), Texts(idfld2, texts2, n1_2, n2_2, len2)};
    DSXXXX(jdir, idtab, iarec, 32, f);
}

void DSCAR3(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, TextArray texts1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t& len1, std::int32_t idfld2, TextArray texts2,
            std::int32_t n1_2, std::int32_t& n2_2, std::int32_t& len2, std::int32_t idfld3, TextArray texts3,
            std::int32_t n1_3, std::int32_t& n2_3, std::int32_t& len3) {
    std::array f{Texts(idfld1, texts1, n1_1, n2_1, len1), Texts(idfld2, texts2, n1_2, n2_2, len2),
                 Texts(idfld3, texts3, n1_3, n2_3, len3)};
    DSXXXX(jdir, idtab, iarec, 33, f);
}

void DSCAR4(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, TextArray texts1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t& len1, std::int32_t idfld2, TextArray texts2,
            std::int32_t n1_2, std::int32_t& n2_2, std::int32_t& len2, std::int32_t idfld3, TextArray texts3,
            std::int32_t n1_3, std::int32_t& n2_3, std::int32_t& len3, std::int32_t idfld4, TextArray texts4,
            std::int32_t n1_4, std::int32_t& n2_4, std::int32_t& len4) {
    std::array f{Texts(idfld1, texts1, n1_1, n2_1, len1), Texts(idfld2, texts2, n1_2, n2_2, len2),
                 Texts(idfld3, texts3, n1_3, n2_3, len3), Texts(idfld4, texts4, n1_4, n2_4, len4)};
    DSXXXX(jdir, idtab, iarec, 34, f);
}

void DSCAR5(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, TextArray texts1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t& len1, std::int32_t idfld2, TextArray texts2,
            std::int32_t n1_2, std::int32_t& n2_2, std::int32_t& len2, std::int32_t idfld3, TextArray texts3,
            std::int32_t n1_3, std::int32_t& n2_3, std::int32_t& len3, std::int32_t idfld4, TextArray texts4,
            std::int32_t n1_4, std::int32_t& n2_4, std::int32_t& len4, std::int32_t idfld5, TextArray texts5,
            std::int32_t n1_5, std::int32_t& n2_5, std::int32_t& len5) {
    std::array f{Texts(idfld1, texts1, n1_1, n2_1, len1), Texts(idfld2, texts2, n1_2, n2_2, len2),
                 Texts(idfld3, texts3, n1_3, n2_3, len3), Texts(idfld4, texts4, n1_4, n2_4, len4),
                 Texts(idfld5, texts5, n1_5, n2_5, len5)};
    DSXXXX(jdir, idtab, iarec, 35, f);
}

void DSCAR6(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, TextArray texts1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t& len1, std::int32_t idfld2, TextArray texts2,
            std::int32_t n1_2, std::int32_t& n2_2, std::int32_t& len2, std::int32_t idfld3, TextArray texts3,
            std::int32_t n1_3, std::int32_t& n2_3, std::int32_t& len3, std::int32_t idfld4, TextArray texts4,
            std::int32_t n1_4, std::int32_t& n2_4, std::int32_t& len4, std::int32_t idfld5, TextArray texts5,
            std::int32_t n1_5, std::int32_t& n2_5, std::int32_t& len5, std::int32_t idfld6, TextArray texts6,
            std::int32_t n1_6, std::int32_t& n2_6, std::int32_t& len6) {
    std::array f{Texts(idfld1, texts1, n1_1, n2_1, len1), Texts(idfld2, texts2, n1_2, n2_2, len2),
                 Texts(idfld3, texts3, n1_3, n2_3, len3), Texts(idfld4, texts4, n1_4, n2_4, len4),
                 Texts(idfld5, texts5, n1_5, n2_5, len5), Texts(idfld6, texts6, n1_6, n2_6, len6)};
    DSXXXX(jdir, idtab, iarec, 36, f);
}

void DSDBL1(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, double& value1) {
    std::array f{DoubleValue(idfld1, value1)};
    DSXXXX(jdir, idtab, iarec, 37, f);
}

void DSDBL2(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, double& value1,
            std::int32_t idfld2, double& value2) {
    std::array f{DoubleValue(idfld1, value1), DoubleValue(idfld2, value2)};
    DSXXXX(jdir, idtab, iarec, 38, f);
}

void DSDBL3(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, double& value1,
            std::int32_t idfld2, double& value2, std::int32_t idfld3, double& value3) {
    std::array f{DoubleValue(idfld1, value1), DoubleValue(idfld2, value2), DoubleValue(idfld3, value3)};
    DSXXXX(jdir, idtab, iarec, 39, f);
}

void DSDBL4(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, double& value1,
            std::int32_t idfld2, double& value2, std::int32_t idfld3, double& value3, std::int32_t idfld4,
            double& value4) {
    std::array f{DoubleValue(idfld1, value1), DoubleValue(idfld2, value2), DoubleValue(idfld3, value3),
                 DoubleValue(idfld4, value4)};
    DSXXXX(jdir, idtab, iarec, 40, f);
}

void DSDBL5(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, double& value1,
            std::int32_t idfld2, double& value2, std::int32_t idfld3, double& value3, std::int32_t idfld4,
            double& value4, std::int32_t idfld5, double& value5) {
    std::array f{DoubleValue(idfld1, value1), DoubleValue(idfld2, value2), DoubleValue(idfld3, value3),
                 DoubleValue(idfld4, value4), DoubleValue(idfld5, value5)};
    DSXXXX(jdir, idtab, iarec, 41, f);
}

void DSDBL6(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, double& value1,
            std::int32_t idfld2, double& value2, std::int32_t idfld3, double& value3, std::int32_t idfld4,
            double& value4, std::int32_t idfld5, double& value5, std::int32_t idfld6, double& value6) {
    std::array f{DoubleValue(idfld1, value1), DoubleValue(idfld2, value2), DoubleValue(idfld3, value3),
                 DoubleValue(idfld4, value4), DoubleValue(idfld5, value5), DoubleValue(idfld6, value6)};
    DSXXXX(jdir, idtab, iarec, 42, f);
}

void DSDAR1(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<double> array1,
            std::int32_t n1_1, std::int32_t& n2_1) {
    std::array f{DoubleArray(idfld1, array1, n1_1, n2_1)};
    DSXXXX(jdir, idtab, iarec, 43, f);
}

void DSDAR2(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<double> array1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, std::span<double> array2, std::int32_t n1_2,
            std::int32_t& n2_2) {
    std::array f{DoubleArray(idfld1, array1, n1_1, n2_1), DoubleArray(idfld2, array2, n1_2, n2_2)};
    DSXXXX(jdir, idtab, iarec, 44, f);
}

void DSDAR3(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<double> array1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, std::span<double> array2, std::int32_t n1_2,
            std::int32_t& n2_2, std::int32_t idfld3, std::span<double> array3, std::int32_t n1_3, std::int32_t& n2_3) {
    std::array f{DoubleArray(idfld1, array1, n1_1, n2_1), DoubleArray(idfld2, array2, n1_2, n2_2),
                 DoubleArray(idfld3, array3, n1_3, n2_3)};
    DSXXXX(jdir, idtab, iarec, 45, f);
}

void DSDAR4(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<double> array1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, std::span<double> array2, std::int32_t n1_2,
            std::int32_t& n2_2, std::int32_t idfld3, std::span<double> array3, std::int32_t n1_3, std::int32_t& n2_3,
            std::int32_t idfld4, std::span<double> array4, std::int32_t n1_4, std::int32_t& n2_4) {
    std::array f{DoubleArray(idfld1, array1, n1_1, n2_1), DoubleArray(idfld2, array2, n1_2, n2_2),
                 DoubleArray(idfld3, array3, n1_3, n2_3), DoubleArray(idfld4, array4, n1_4, n2_4)};
    DSXXXX(jdir, idtab, iarec, 46, f);
}

void DSDAR5(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<double> array1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, std::span<double> array2, std::int32_t n1_2,
            std::int32_t& n2_2, std::int32_t idfld3, std::span<double> array3, std::int32_t n1_3, std::int32_t& n2_3,
            std::int32_t idfld4, std::span<double> array4, std::int32_t n1_4, std::int32_t& n2_4, std::int32_t idfld5,
            std::span<double> array5, std::int32_t n1_5, std::int32_t& n2_5) {
    std::array f{DoubleArray(idfld1, array1, n1_1, n2_1), DoubleArray(idfld2, array2, n1_2, n2_2),
                 DoubleArray(idfld3, array3, n1_3, n2_3), DoubleArray(idfld4, array4, n1_4, n2_4),
                 DoubleArray(idfld5, array5, n1_5, n2_5)};
    DSXXXX(jdir, idtab, iarec, 47, f);
}

void DSDAR6(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<double> array1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, std::span<double> array2, std::int32_t n1_2,
            std::int32_t& n2_2, std::int32_t idfld3, std::span<double> array3, std::int32_t n1_3, std::int32_t& n2_3,
            std::int32_t idfld4, std::span<double> array4, std::int32_t n1_4, std::int32_t& n2_4, std::int32_t idfld5,
            std::span<double> array5, std::int32_t n1_5, std::int32_t& n2_5, std::int32_t idfld6,
            std::span<double> array6, std::int32_t n1_6, std::int32_t& n2_6) {
    std::array f{DoubleArray(idfld1, array1, n1_1, n2_1), DoubleArray(idfld2, array2, n1_2, n2_2),
                 DoubleArray(idfld3, array3, n1_3, n2_3), DoubleArray(idfld4, array4, n1_4, n2_4),
                 DoubleArray(idfld5, array5, n1_5, n2_5), DoubleArray(idfld6, array6, n1_6, n2_6)};
    DSXXXX(jdir, idtab, iarec, 48, f);
}

void DSMX01(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, std::int32_t& value3, std::int32_t idfld4,
            std::span<std::int32_t> array4, std::int32_t n1_4, std::int32_t& n2_4) {
    std::array f{IntValue(idfld1, value1), IntValue(idfld2, value2), IntValue(idfld3, value3),
                 IntArray(idfld4, array4, n1_4, n2_4)};
    DSXXXX(jdir, idtab, iarec, 49, f);
}

void DSMX02(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, std::int32_t& value3, std::int32_t idfld4,
            float& value4, std::int32_t idfld5, float& value5, std::int32_t idfld6, float& value6) {
    std::array f{IntValue(idfld1, value1),  IntValue(idfld2, value2),  IntValue(idfld3, value3),
                 RealValue(idfld4, value4), RealValue(idfld5, value5), RealValue(idfld6, value6)};
    DSXXXX(jdir, idtab, iarec, 50, f);
}

void DSMX03(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, std::int32_t& value3, std::int32_t idfld4,
            std::span<float> array4, std::int32_t n1_4, std::int32_t& n2_4) {
    std::array f{IntValue(idfld1, value1), IntValue(idfld2, value2), IntValue(idfld3, value3),
                 RealArray(idfld4, array4, n1_4, n2_4)};
    DSXXXX(jdir, idtab, iarec, 51, f);
}

void DSMX04(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, std::int32_t& value3, std::int32_t idfld4,
            std::span<char> text4, std::int32_t& len4, std::int32_t idfld5, std::span<char> text5, std::int32_t& len5) {
    std::array f{IntValue(idfld1, value1), IntValue(idfld2, value2), IntValue(idfld3, value3),
                 Text(idfld4, text4, len4), Text(idfld5, text5, len5)};
    DSXXXX(jdir, idtab, iarec, 52, f);
}

void DSMX05(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1,
            std::span<std::int32_t> array1, std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, float& value2,
            std::int32_t idfld3, float& value3, std::int32_t idfld4, float& value4) {
    std::array f{IntArray(idfld1, array1, n1_1, n2_1), RealValue(idfld2, value2), RealValue(idfld3, value3),
                 RealValue(idfld4, value4)};
    DSXXXX(jdir, idtab, iarec, 53, f);
}

void DSMX06(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1,
            std::span<std::int32_t> array1, std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2,
            std::span<float> array2, std::int32_t n1_2, std::int32_t& n2_2) {
    std::array f{IntArray(idfld1, array1, n1_1, n2_1), RealArray(idfld2, array2, n1_2, n2_2)};
    DSXXXX(jdir, idtab, iarec, 54, f);
}

void DSMX07(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1,
            std::span<std::int32_t> array1, std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2,
            std::span<char> text2, std::int32_t& len2, std::int32_t idfld3, std::span<char> text3, std::int32_t& len3) {
    std::array f{IntArray(idfld1, array1, n1_1, n2_1), Text(idfld2, text2, len2), Text(idfld3, text3, len3)};
    DSXXXX(jdir, idtab, iarec, 55, f);
}

void DSMX08(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, float& value1,
            std::int32_t idfld2, float& value2, std::int32_t idfld3, float& value3, std::int32_t idfld4,
            std::span<float> array4, std::int32_t n1_4, std::int32_t& n2_4) {
    std::array f{RealValue(idfld1, value1), RealValue(idfld2, value2), RealValue(idfld3, value3),
                 RealArray(idfld4, array4, n1_4, n2_4)};
    DSXXXX(jdir, idtab, iarec, 56, f);
}

void DSMX09(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, float& value1,
            std::int32_t idfld2, float& value2, std::int32_t idfld3, float& value3, std::int32_t idfld4,
            std::span<char> text4, std::int32_t& len4, std::int32_t idfld5, std::span<char> text5, std::int32_t& len5) {
    std::array f{RealValue(idfld1, value1), RealValue(idfld2, value2), RealValue(idfld3, value3),
                 Text(idfld4, text4, len4), Text(idfld5, text5, len5)};
    DSXXXX(jdir, idtab, iarec, 57, f);
}

void DSMX10(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<float> array1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, std::span<char> text2, std::int32_t& len2,
            std::int32_t idfld3, std::span<char> text3, std::int32_t& len3) {
    std::array f{RealArray(idfld1, array1, n1_1, n2_1), Text(idfld2, text2, len2), Text(idfld3, text3, len3)};
    DSXXXX(jdir, idtab, iarec, 58, f);
}

void DSMX11(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, std::span<std::int32_t> array3,
            std::int32_t n1_3, std::int32_t& n2_3, std::int32_t idfld4, float& value4) {
    std::array f{IntValue(idfld1, value1), IntValue(idfld2, value2), IntArray(idfld3, array3, n1_3, n2_3),
                 RealValue(idfld4, value4)};
    DSXXXX(jdir, idtab, iarec, 59, f);
}

void DSMX12(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, std::span<std::int32_t> array3,
            std::int32_t n1_3, std::int32_t& n2_3, std::int32_t idfld4, std::span<float> array4, std::int32_t n1_4,
            std::int32_t& n2_4) {
    std::array f{IntValue(idfld1, value1), IntValue(idfld2, value2), IntArray(idfld3, array3, n1_3, n2_3),
                 RealArray(idfld4, array4, n1_4, n2_4)};
    DSXXXX(jdir, idtab, iarec, 60, f);
}

void DSMX13(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, std::span<std::int32_t> array3,
            std::int32_t n1_3, std::int32_t& n2_3, std::int32_t idfld4, std::span<char> text4, std::int32_t& len4) {
    std::array f{IntValue(idfld1, value1), IntValue(idfld2, value2), IntArray(idfld3, array3, n1_3, n2_3),
                 Text(idfld4, text4, len4)};
    DSXXXX(jdir, idtab, iarec, 61, f);
}

void DSMX14(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, float& value3, std::int32_t idfld4,
            std::span<float> array4, std::int32_t n1_4, std::int32_t& n2_4) {
    std::array f{IntValue(idfld1, value1), IntValue(idfld2, value2), RealValue(idfld3, value3),
                 RealArray(idfld4, array4, n1_4, n2_4)};
    DSXXXX(jdir, idtab, iarec, 62, f);
}

void DSMX15(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, float& value3, std::int32_t idfld4,
            std::span<char> text4, std::int32_t& len4) {
    std::array f{IntValue(idfld1, value1), IntValue(idfld2, value2), RealValue(idfld3, value3),
                 Text(idfld4, text4, len4)};
    DSXXXX(jdir, idtab, iarec, 63, f);
}

void DSMX16(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, std::span<float> array3, std::int32_t n1_3,
            std::int32_t& n2_3, std::int32_t idfld4, std::span<char> text4, std::int32_t& len4) {
    std::array f{IntValue(idfld1, value1), IntValue(idfld2, value2), RealArray(idfld3, array3, n1_3, n2_3),
                 Text(idfld4, text4, len4)};
    DSXXXX(jdir, idtab, iarec, 64, f);
}

void DSMX17(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1,
            std::span<std::int32_t> array1, std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, float& value2,
            std::int32_t idfld3, std::span<float> array3, std::int32_t n1_3, std::int32_t& n2_3) {
    std::array f{IntArray(idfld1, array1, n1_1, n2_1), RealValue(idfld2, value2),
                 RealArray(idfld3, array3, n1_3, n2_3)};
    DSXXXX(jdir, idtab, iarec, 65, f);
}

void DSMX18(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1,
            std::span<std::int32_t> array1, std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, float& value2,
            std::int32_t idfld3, std::span<char> text3, std::int32_t& len3) {
    std::array f{IntArray(idfld1, array1, n1_1, n2_1), RealValue(idfld2, value2), Text(idfld3, text3, len3)};
    DSXXXX(jdir, idtab, iarec, 66, f);
}

void DSMX19(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1,
            std::span<std::int32_t> array1, std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2,
            std::span<float> array2, std::int32_t n1_2, std::int32_t& n2_2, std::int32_t idfld3, std::span<char> text3,
            std::int32_t& len3) {
    std::array f{IntArray(idfld1, array1, n1_1, n2_1), RealArray(idfld2, array2, n1_2, n2_2),
                 Text(idfld3, text3, len3)};
    DSXXXX(jdir, idtab, iarec, 67, f);
}

void DSMX20(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, float& value1,
            std::int32_t idfld2, std::span<float> array2, std::int32_t n1_2, std::int32_t& n2_2, std::int32_t idfld3,
            std::span<char> text3, std::int32_t& len3) {
    std::array f{RealValue(idfld1, value1), RealArray(idfld2, array2, n1_2, n2_2), Text(idfld3, text3, len3)};
    DSXXXX(jdir, idtab, iarec, 68, f);
}

void DSMX21(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::span<std::int32_t> array2, std::int32_t n1_2, std::int32_t& n2_2,
            std::int32_t idfld3, float& value3, std::int32_t idfld4, std::span<float> array4, std::int32_t n1_4,
            std::int32_t& n2_4) {
    std::array f{IntValue(idfld1, value1), IntArray(idfld2, array2, n1_2, n2_2), RealValue(idfld3, value3),
                 RealArray(idfld4, array4, n1_4, n2_4)};
    DSXXXX(jdir, idtab, iarec, 69, f);
}

void DSMX22(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::span<std::int32_t> array2, std::int32_t n1_2, std::int32_t& n2_2,
            std::int32_t idfld3, float& value3, std::int32_t idfld4, std::span<char> text4, std::int32_t& len4) {
    std::array f{IntValue(idfld1, value1), IntArray(idfld2, array2, n1_2, n2_2), RealValue(idfld3, value3),
                 Text(idfld4, text4, len4)};
    DSXXXX(jdir, idtab, iarec, 70, f);
}

void DSMX23(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::span<std::int32_t> array2, std::int32_t n1_2, std::int32_t& n2_2,
            std::int32_t idfld3, std::span<float> array3, std::int32_t n1_3, std::int32_t& n2_3, std::int32_t idfld4,
            std::span<char> text4, std::int32_t& len4) {
    std::array f{IntValue(idfld1, value1), IntArray(idfld2, array2, n1_2, n2_2), RealArray(idfld3, array3, n1_3, n2_3),
                 Text(idfld4, text4, len4)};
    DSXXXX(jdir, idtab, iarec, 71, f);
}

void DSMX24(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, float& value2, std::int32_t idfld3, std::span<float> array3, std::int32_t n1_3,
            std::int32_t& n2_3, std::int32_t idfld4, std::span<char> text4, std::int32_t& len4) {
    std::array f{IntValue(idfld1, value1), RealValue(idfld2, value2), RealArray(idfld3, array3, n1_3, n2_3),
                 Text(idfld4, text4, len4)};
    DSXXXX(jdir, idtab, iarec, 72, f);
}

void DSMX25(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1,
            std::span<std::int32_t> array1, std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, float& value2,
            std::int32_t idfld3, std::span<float> array3, std::int32_t n1_3, std::int32_t& n2_3, std::int32_t idfld4,
            std::span<char> text4, std::int32_t& len4) {
    std::array f{IntArray(idfld1, array1, n1_1, n2_1), RealValue(idfld2, value2), RealArray(idfld3, array3, n1_3, n2_3),
                 Text(idfld4, text4, len4)};
    DSXXXX(jdir, idtab, iarec, 73, f);
}

}  // namespace kalbro::database
