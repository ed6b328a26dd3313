// The 73 field-access entries: each records its fields and their value arguments and hands the
// call to the common field-access routine with its entry code.
#include <array>

#include "database/field_access.h"
#include "database/record_internals.h"

namespace kalbro::database {

void DSINT1(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1) {
    std::array<AccessField, 1> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 1;
    f[0].ivalue = &value1;
    DSXXXX(jdir, idtab, iarec, 1, f);
}

void DSINT2(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2) {
    std::array<AccessField, 2> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 1;
    f[0].ivalue = &value1;
    f[1].idfld = idfld2;
    f[1].entryClass = 1;
    f[1].ivalue = &value2;
    DSXXXX(jdir, idtab, iarec, 2, f);
}

void DSINT3(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, std::int32_t& value3) {
    std::array<AccessField, 3> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 1;
    f[0].ivalue = &value1;
    f[1].idfld = idfld2;
    f[1].entryClass = 1;
    f[1].ivalue = &value2;
    f[2].idfld = idfld3;
    f[2].entryClass = 1;
    f[2].ivalue = &value3;
    DSXXXX(jdir, idtab, iarec, 3, f);
}

void DSINT4(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, std::int32_t& value3, std::int32_t idfld4,
            std::int32_t& value4) {
    std::array<AccessField, 4> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 1;
    f[0].ivalue = &value1;
    f[1].idfld = idfld2;
    f[1].entryClass = 1;
    f[1].ivalue = &value2;
    f[2].idfld = idfld3;
    f[2].entryClass = 1;
    f[2].ivalue = &value3;
    f[3].idfld = idfld4;
    f[3].entryClass = 1;
    f[3].ivalue = &value4;
    DSXXXX(jdir, idtab, iarec, 4, f);
}

void DSINT5(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, std::int32_t& value3, std::int32_t idfld4,
            std::int32_t& value4, std::int32_t idfld5, std::int32_t& value5) {
    std::array<AccessField, 5> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 1;
    f[0].ivalue = &value1;
    f[1].idfld = idfld2;
    f[1].entryClass = 1;
    f[1].ivalue = &value2;
    f[2].idfld = idfld3;
    f[2].entryClass = 1;
    f[2].ivalue = &value3;
    f[3].idfld = idfld4;
    f[3].entryClass = 1;
    f[3].ivalue = &value4;
    f[4].idfld = idfld5;
    f[4].entryClass = 1;
    f[4].ivalue = &value5;
    DSXXXX(jdir, idtab, iarec, 5, f);
}

void DSINT6(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, std::int32_t& value3, std::int32_t idfld4,
            std::int32_t& value4, std::int32_t idfld5, std::int32_t& value5, std::int32_t idfld6,
            std::int32_t& value6) {
    std::array<AccessField, 6> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 1;
    f[0].ivalue = &value1;
    f[1].idfld = idfld2;
    f[1].entryClass = 1;
    f[1].ivalue = &value2;
    f[2].idfld = idfld3;
    f[2].entryClass = 1;
    f[2].ivalue = &value3;
    f[3].idfld = idfld4;
    f[3].entryClass = 1;
    f[3].ivalue = &value4;
    f[4].idfld = idfld5;
    f[4].entryClass = 1;
    f[4].ivalue = &value5;
    f[5].idfld = idfld6;
    f[5].entryClass = 1;
    f[5].ivalue = &value6;
    DSXXXX(jdir, idtab, iarec, 6, f);
}

void DSIAR1(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1,
            std::span<std::int32_t> array1, std::int32_t n1_1, std::int32_t& n2_1) {
    std::array<AccessField, 1> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 2;
    f[0].iarr = array1;
    f[0].n1 = n1_1;
    f[0].n2 = &n2_1;
    DSXXXX(jdir, idtab, iarec, 7, f);
}

void DSIAR2(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1,
            std::span<std::int32_t> array1, std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2,
            std::span<std::int32_t> array2, std::int32_t n1_2, std::int32_t& n2_2) {
    std::array<AccessField, 2> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 2;
    f[0].iarr = array1;
    f[0].n1 = n1_1;
    f[0].n2 = &n2_1;
    f[1].idfld = idfld2;
    f[1].entryClass = 2;
    f[1].iarr = array2;
    f[1].n1 = n1_2;
    f[1].n2 = &n2_2;
    DSXXXX(jdir, idtab, iarec, 8, f);
}

void DSIAR3(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1,
            std::span<std::int32_t> array1, std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2,
            std::span<std::int32_t> array2, std::int32_t n1_2, std::int32_t& n2_2, std::int32_t idfld3,
            std::span<std::int32_t> array3, std::int32_t n1_3, std::int32_t& n2_3) {
    std::array<AccessField, 3> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 2;
    f[0].iarr = array1;
    f[0].n1 = n1_1;
    f[0].n2 = &n2_1;
    f[1].idfld = idfld2;
    f[1].entryClass = 2;
    f[1].iarr = array2;
    f[1].n1 = n1_2;
    f[1].n2 = &n2_2;
    f[2].idfld = idfld3;
    f[2].entryClass = 2;
    f[2].iarr = array3;
    f[2].n1 = n1_3;
    f[2].n2 = &n2_3;
    DSXXXX(jdir, idtab, iarec, 9, f);
}

void DSIAR4(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1,
            std::span<std::int32_t> array1, std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2,
            std::span<std::int32_t> array2, std::int32_t n1_2, std::int32_t& n2_2, std::int32_t idfld3,
            std::span<std::int32_t> array3, std::int32_t n1_3, std::int32_t& n2_3, std::int32_t idfld4,
            std::span<std::int32_t> array4, std::int32_t n1_4, std::int32_t& n2_4) {
    std::array<AccessField, 4> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 2;
    f[0].iarr = array1;
    f[0].n1 = n1_1;
    f[0].n2 = &n2_1;
    f[1].idfld = idfld2;
    f[1].entryClass = 2;
    f[1].iarr = array2;
    f[1].n1 = n1_2;
    f[1].n2 = &n2_2;
    f[2].idfld = idfld3;
    f[2].entryClass = 2;
    f[2].iarr = array3;
    f[2].n1 = n1_3;
    f[2].n2 = &n2_3;
    f[3].idfld = idfld4;
    f[3].entryClass = 2;
    f[3].iarr = array4;
    f[3].n1 = n1_4;
    f[3].n2 = &n2_4;
    DSXXXX(jdir, idtab, iarec, 10, f);
}

void DSIAR5(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1,
            std::span<std::int32_t> array1, std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2,
            std::span<std::int32_t> array2, std::int32_t n1_2, std::int32_t& n2_2, std::int32_t idfld3,
            std::span<std::int32_t> array3, std::int32_t n1_3, std::int32_t& n2_3, std::int32_t idfld4,
            std::span<std::int32_t> array4, std::int32_t n1_4, std::int32_t& n2_4, std::int32_t idfld5,
            std::span<std::int32_t> array5, std::int32_t n1_5, std::int32_t& n2_5) {
    std::array<AccessField, 5> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 2;
    f[0].iarr = array1;
    f[0].n1 = n1_1;
    f[0].n2 = &n2_1;
    f[1].idfld = idfld2;
    f[1].entryClass = 2;
    f[1].iarr = array2;
    f[1].n1 = n1_2;
    f[1].n2 = &n2_2;
    f[2].idfld = idfld3;
    f[2].entryClass = 2;
    f[2].iarr = array3;
    f[2].n1 = n1_3;
    f[2].n2 = &n2_3;
    f[3].idfld = idfld4;
    f[3].entryClass = 2;
    f[3].iarr = array4;
    f[3].n1 = n1_4;
    f[3].n2 = &n2_4;
    f[4].idfld = idfld5;
    f[4].entryClass = 2;
    f[4].iarr = array5;
    f[4].n1 = n1_5;
    f[4].n2 = &n2_5;
    DSXXXX(jdir, idtab, iarec, 11, f);
}

void DSIAR6(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1,
            std::span<std::int32_t> array1, std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2,
            std::span<std::int32_t> array2, std::int32_t n1_2, std::int32_t& n2_2, std::int32_t idfld3,
            std::span<std::int32_t> array3, std::int32_t n1_3, std::int32_t& n2_3, std::int32_t idfld4,
            std::span<std::int32_t> array4, std::int32_t n1_4, std::int32_t& n2_4, std::int32_t idfld5,
            std::span<std::int32_t> array5, std::int32_t n1_5, std::int32_t& n2_5, std::int32_t idfld6,
            std::span<std::int32_t> array6, std::int32_t n1_6, std::int32_t& n2_6) {
    std::array<AccessField, 6> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 2;
    f[0].iarr = array1;
    f[0].n1 = n1_1;
    f[0].n2 = &n2_1;
    f[1].idfld = idfld2;
    f[1].entryClass = 2;
    f[1].iarr = array2;
    f[1].n1 = n1_2;
    f[1].n2 = &n2_2;
    f[2].idfld = idfld3;
    f[2].entryClass = 2;
    f[2].iarr = array3;
    f[2].n1 = n1_3;
    f[2].n2 = &n2_3;
    f[3].idfld = idfld4;
    f[3].entryClass = 2;
    f[3].iarr = array4;
    f[3].n1 = n1_4;
    f[3].n2 = &n2_4;
    f[4].idfld = idfld5;
    f[4].entryClass = 2;
    f[4].iarr = array5;
    f[4].n1 = n1_5;
    f[4].n2 = &n2_5;
    f[5].idfld = idfld6;
    f[5].entryClass = 2;
    f[5].iarr = array6;
    f[5].n1 = n1_6;
    f[5].n2 = &n2_6;
    DSXXXX(jdir, idtab, iarec, 12, f);
}

void DSREA1(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, float& value1) {
    std::array<AccessField, 1> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 4;
    f[0].rvalue = &value1;
    DSXXXX(jdir, idtab, iarec, 13, f);
}

void DSREA2(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, float& value1,
            std::int32_t idfld2, float& value2) {
    std::array<AccessField, 2> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 4;
    f[0].rvalue = &value1;
    f[1].idfld = idfld2;
    f[1].entryClass = 4;
    f[1].rvalue = &value2;
    DSXXXX(jdir, idtab, iarec, 14, f);
}

void DSREA3(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, float& value1,
            std::int32_t idfld2, float& value2, std::int32_t idfld3, float& value3) {
    std::array<AccessField, 3> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 4;
    f[0].rvalue = &value1;
    f[1].idfld = idfld2;
    f[1].entryClass = 4;
    f[1].rvalue = &value2;
    f[2].idfld = idfld3;
    f[2].entryClass = 4;
    f[2].rvalue = &value3;
    DSXXXX(jdir, idtab, iarec, 15, f);
}

void DSREA4(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, float& value1,
            std::int32_t idfld2, float& value2, std::int32_t idfld3, float& value3, std::int32_t idfld4,
            float& value4) {
    std::array<AccessField, 4> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 4;
    f[0].rvalue = &value1;
    f[1].idfld = idfld2;
    f[1].entryClass = 4;
    f[1].rvalue = &value2;
    f[2].idfld = idfld3;
    f[2].entryClass = 4;
    f[2].rvalue = &value3;
    f[3].idfld = idfld4;
    f[3].entryClass = 4;
    f[3].rvalue = &value4;
    DSXXXX(jdir, idtab, iarec, 16, f);
}

void DSREA5(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, float& value1,
            std::int32_t idfld2, float& value2, std::int32_t idfld3, float& value3, std::int32_t idfld4, float& value4,
            std::int32_t idfld5, float& value5) {
    std::array<AccessField, 5> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 4;
    f[0].rvalue = &value1;
    f[1].idfld = idfld2;
    f[1].entryClass = 4;
    f[1].rvalue = &value2;
    f[2].idfld = idfld3;
    f[2].entryClass = 4;
    f[2].rvalue = &value3;
    f[3].idfld = idfld4;
    f[3].entryClass = 4;
    f[3].rvalue = &value4;
    f[4].idfld = idfld5;
    f[4].entryClass = 4;
    f[4].rvalue = &value5;
    DSXXXX(jdir, idtab, iarec, 17, f);
}

void DSREA6(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, float& value1,
            std::int32_t idfld2, float& value2, std::int32_t idfld3, float& value3, std::int32_t idfld4, float& value4,
            std::int32_t idfld5, float& value5, std::int32_t idfld6, float& value6) {
    std::array<AccessField, 6> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 4;
    f[0].rvalue = &value1;
    f[1].idfld = idfld2;
    f[1].entryClass = 4;
    f[1].rvalue = &value2;
    f[2].idfld = idfld3;
    f[2].entryClass = 4;
    f[2].rvalue = &value3;
    f[3].idfld = idfld4;
    f[3].entryClass = 4;
    f[3].rvalue = &value4;
    f[4].idfld = idfld5;
    f[4].entryClass = 4;
    f[4].rvalue = &value5;
    f[5].idfld = idfld6;
    f[5].entryClass = 4;
    f[5].rvalue = &value6;
    DSXXXX(jdir, idtab, iarec, 18, f);
}

void DSRAR1(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<float> array1,
            std::int32_t n1_1, std::int32_t& n2_1) {
    std::array<AccessField, 1> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 5;
    f[0].rarr = array1;
    f[0].n1 = n1_1;
    f[0].n2 = &n2_1;
    DSXXXX(jdir, idtab, iarec, 19, f);
}

void DSRAR2(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<float> array1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, std::span<float> array2, std::int32_t n1_2,
            std::int32_t& n2_2) {
    std::array<AccessField, 2> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 5;
    f[0].rarr = array1;
    f[0].n1 = n1_1;
    f[0].n2 = &n2_1;
    f[1].idfld = idfld2;
    f[1].entryClass = 5;
    f[1].rarr = array2;
    f[1].n1 = n1_2;
    f[1].n2 = &n2_2;
    DSXXXX(jdir, idtab, iarec, 20, f);
}

void DSRAR3(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<float> array1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, std::span<float> array2, std::int32_t n1_2,
            std::int32_t& n2_2, std::int32_t idfld3, std::span<float> array3, std::int32_t n1_3, std::int32_t& n2_3) {
    std::array<AccessField, 3> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 5;
    f[0].rarr = array1;
    f[0].n1 = n1_1;
    f[0].n2 = &n2_1;
    f[1].idfld = idfld2;
    f[1].entryClass = 5;
    f[1].rarr = array2;
    f[1].n1 = n1_2;
    f[1].n2 = &n2_2;
    f[2].idfld = idfld3;
    f[2].entryClass = 5;
    f[2].rarr = array3;
    f[2].n1 = n1_3;
    f[2].n2 = &n2_3;
    DSXXXX(jdir, idtab, iarec, 21, f);
}

void DSRAR4(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<float> array1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, std::span<float> array2, std::int32_t n1_2,
            std::int32_t& n2_2, std::int32_t idfld3, std::span<float> array3, std::int32_t n1_3, std::int32_t& n2_3,
            std::int32_t idfld4, std::span<float> array4, std::int32_t n1_4, std::int32_t& n2_4) {
    std::array<AccessField, 4> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 5;
    f[0].rarr = array1;
    f[0].n1 = n1_1;
    f[0].n2 = &n2_1;
    f[1].idfld = idfld2;
    f[1].entryClass = 5;
    f[1].rarr = array2;
    f[1].n1 = n1_2;
    f[1].n2 = &n2_2;
    f[2].idfld = idfld3;
    f[2].entryClass = 5;
    f[2].rarr = array3;
    f[2].n1 = n1_3;
    f[2].n2 = &n2_3;
    f[3].idfld = idfld4;
    f[3].entryClass = 5;
    f[3].rarr = array4;
    f[3].n1 = n1_4;
    f[3].n2 = &n2_4;
    DSXXXX(jdir, idtab, iarec, 22, f);
}

void DSRAR5(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<float> array1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, std::span<float> array2, std::int32_t n1_2,
            std::int32_t& n2_2, std::int32_t idfld3, std::span<float> array3, std::int32_t n1_3, std::int32_t& n2_3,
            std::int32_t idfld4, std::span<float> array4, std::int32_t n1_4, std::int32_t& n2_4, std::int32_t idfld5,
            std::span<float> array5, std::int32_t n1_5, std::int32_t& n2_5) {
    std::array<AccessField, 5> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 5;
    f[0].rarr = array1;
    f[0].n1 = n1_1;
    f[0].n2 = &n2_1;
    f[1].idfld = idfld2;
    f[1].entryClass = 5;
    f[1].rarr = array2;
    f[1].n1 = n1_2;
    f[1].n2 = &n2_2;
    f[2].idfld = idfld3;
    f[2].entryClass = 5;
    f[2].rarr = array3;
    f[2].n1 = n1_3;
    f[2].n2 = &n2_3;
    f[3].idfld = idfld4;
    f[3].entryClass = 5;
    f[3].rarr = array4;
    f[3].n1 = n1_4;
    f[3].n2 = &n2_4;
    f[4].idfld = idfld5;
    f[4].entryClass = 5;
    f[4].rarr = array5;
    f[4].n1 = n1_5;
    f[4].n2 = &n2_5;
    DSXXXX(jdir, idtab, iarec, 23, f);
}

void DSRAR6(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<float> array1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, std::span<float> array2, std::int32_t n1_2,
            std::int32_t& n2_2, std::int32_t idfld3, std::span<float> array3, std::int32_t n1_3, std::int32_t& n2_3,
            std::int32_t idfld4, std::span<float> array4, std::int32_t n1_4, std::int32_t& n2_4, std::int32_t idfld5,
            std::span<float> array5, std::int32_t n1_5, std::int32_t& n2_5, std::int32_t idfld6,
            std::span<float> array6, std::int32_t n1_6, std::int32_t& n2_6) {
    std::array<AccessField, 6> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 5;
    f[0].rarr = array1;
    f[0].n1 = n1_1;
    f[0].n2 = &n2_1;
    f[1].idfld = idfld2;
    f[1].entryClass = 5;
    f[1].rarr = array2;
    f[1].n1 = n1_2;
    f[1].n2 = &n2_2;
    f[2].idfld = idfld3;
    f[2].entryClass = 5;
    f[2].rarr = array3;
    f[2].n1 = n1_3;
    f[2].n2 = &n2_3;
    f[3].idfld = idfld4;
    f[3].entryClass = 5;
    f[3].rarr = array4;
    f[3].n1 = n1_4;
    f[3].n2 = &n2_4;
    f[4].idfld = idfld5;
    f[4].entryClass = 5;
    f[4].rarr = array5;
    f[4].n1 = n1_5;
    f[4].n2 = &n2_5;
    f[5].idfld = idfld6;
    f[5].entryClass = 5;
    f[5].rarr = array6;
    f[5].n1 = n1_6;
    f[5].n2 = &n2_6;
    DSXXXX(jdir, idtab, iarec, 24, f);
}

void DSCHR1(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<char> text1,
            std::int32_t& len1) {
    std::array<AccessField, 1> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 10;
    f[0].text = text1;
    f[0].len = &len1;
    DSXXXX(jdir, idtab, iarec, 25, f);
}

void DSCHR2(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<char> text1,
            std::int32_t& len1, std::int32_t idfld2, std::span<char> text2, std::int32_t& len2) {
    std::array<AccessField, 2> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 10;
    f[0].text = text1;
    f[0].len = &len1;
    f[1].idfld = idfld2;
    f[1].entryClass = 10;
    f[1].text = text2;
    f[1].len = &len2;
    DSXXXX(jdir, idtab, iarec, 26, f);
}

void DSCHR3(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<char> text1,
            std::int32_t& len1, std::int32_t idfld2, std::span<char> text2, std::int32_t& len2, std::int32_t idfld3,
            std::span<char> text3, std::int32_t& len3) {
    std::array<AccessField, 3> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 10;
    f[0].text = text1;
    f[0].len = &len1;
    f[1].idfld = idfld2;
    f[1].entryClass = 10;
    f[1].text = text2;
    f[1].len = &len2;
    f[2].idfld = idfld3;
    f[2].entryClass = 10;
    f[2].text = text3;
    f[2].len = &len3;
    DSXXXX(jdir, idtab, iarec, 27, f);
}

void DSCHR4(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<char> text1,
            std::int32_t& len1, std::int32_t idfld2, std::span<char> text2, std::int32_t& len2, std::int32_t idfld3,
            std::span<char> text3, std::int32_t& len3, std::int32_t idfld4, std::span<char> text4, std::int32_t& len4) {
    std::array<AccessField, 4> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 10;
    f[0].text = text1;
    f[0].len = &len1;
    f[1].idfld = idfld2;
    f[1].entryClass = 10;
    f[1].text = text2;
    f[1].len = &len2;
    f[2].idfld = idfld3;
    f[2].entryClass = 10;
    f[2].text = text3;
    f[2].len = &len3;
    f[3].idfld = idfld4;
    f[3].entryClass = 10;
    f[3].text = text4;
    f[3].len = &len4;
    DSXXXX(jdir, idtab, iarec, 28, f);
}

void DSCHR5(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<char> text1,
            std::int32_t& len1, std::int32_t idfld2, std::span<char> text2, std::int32_t& len2, std::int32_t idfld3,
            std::span<char> text3, std::int32_t& len3, std::int32_t idfld4, std::span<char> text4, std::int32_t& len4,
            std::int32_t idfld5, std::span<char> text5, std::int32_t& len5) {
    std::array<AccessField, 5> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 10;
    f[0].text = text1;
    f[0].len = &len1;
    f[1].idfld = idfld2;
    f[1].entryClass = 10;
    f[1].text = text2;
    f[1].len = &len2;
    f[2].idfld = idfld3;
    f[2].entryClass = 10;
    f[2].text = text3;
    f[2].len = &len3;
    f[3].idfld = idfld4;
    f[3].entryClass = 10;
    f[3].text = text4;
    f[3].len = &len4;
    f[4].idfld = idfld5;
    f[4].entryClass = 10;
    f[4].text = text5;
    f[4].len = &len5;
    DSXXXX(jdir, idtab, iarec, 29, f);
}

void DSCHR6(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<char> text1,
            std::int32_t& len1, std::int32_t idfld2, std::span<char> text2, std::int32_t& len2, std::int32_t idfld3,
            std::span<char> text3, std::int32_t& len3, std::int32_t idfld4, std::span<char> text4, std::int32_t& len4,
            std::int32_t idfld5, std::span<char> text5, std::int32_t& len5, std::int32_t idfld6, std::span<char> text6,
            std::int32_t& len6) {
    std::array<AccessField, 6> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 10;
    f[0].text = text1;
    f[0].len = &len1;
    f[1].idfld = idfld2;
    f[1].entryClass = 10;
    f[1].text = text2;
    f[1].len = &len2;
    f[2].idfld = idfld3;
    f[2].entryClass = 10;
    f[2].text = text3;
    f[2].len = &len3;
    f[3].idfld = idfld4;
    f[3].entryClass = 10;
    f[3].text = text4;
    f[3].len = &len4;
    f[4].idfld = idfld5;
    f[4].entryClass = 10;
    f[4].text = text5;
    f[4].len = &len5;
    f[5].idfld = idfld6;
    f[5].entryClass = 10;
    f[5].text = text6;
    f[5].len = &len6;
    DSXXXX(jdir, idtab, iarec, 30, f);
}

void DSCAR1(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, TextArray texts1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t& len1) {
    std::array<AccessField, 1> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 11;
    f[0].texts = texts1;
    f[0].n1 = n1_1;
    f[0].n2 = &n2_1;
    f[0].len = &len1;
    DSXXXX(jdir, idtab, iarec, 31, f);
}

void DSCAR2(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, TextArray texts1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t& len1, std::int32_t idfld2, TextArray texts2,
            std::int32_t n1_2, std::int32_t& n2_2, std::int32_t& len2) {
    std::array<AccessField, 2> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 11;
    f[0].texts = texts1;
    f[0].n1 = n1_1;
    f[0].n2 = &n2_1;
    f[0].len = &len1;
    f[1].idfld = idfld2;
    f[1].entryClass = 11;
    f[1].texts = texts2;
    f[1].n1 = n1_2;
    f[1].n2 = &n2_2;
    f[1].len = &len2;
    DSXXXX(jdir, idtab, iarec, 32, f);
}

void DSCAR3(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, TextArray texts1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t& len1, std::int32_t idfld2, TextArray texts2,
            std::int32_t n1_2, std::int32_t& n2_2, std::int32_t& len2, std::int32_t idfld3, TextArray texts3,
            std::int32_t n1_3, std::int32_t& n2_3, std::int32_t& len3) {
    std::array<AccessField, 3> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 11;
    f[0].texts = texts1;
    f[0].n1 = n1_1;
    f[0].n2 = &n2_1;
    f[0].len = &len1;
    f[1].idfld = idfld2;
    f[1].entryClass = 11;
    f[1].texts = texts2;
    f[1].n1 = n1_2;
    f[1].n2 = &n2_2;
    f[1].len = &len2;
    f[2].idfld = idfld3;
    f[2].entryClass = 11;
    f[2].texts = texts3;
    f[2].n1 = n1_3;
    f[2].n2 = &n2_3;
    f[2].len = &len3;
    DSXXXX(jdir, idtab, iarec, 33, f);
}

void DSCAR4(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, TextArray texts1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t& len1, std::int32_t idfld2, TextArray texts2,
            std::int32_t n1_2, std::int32_t& n2_2, std::int32_t& len2, std::int32_t idfld3, TextArray texts3,
            std::int32_t n1_3, std::int32_t& n2_3, std::int32_t& len3, std::int32_t idfld4, TextArray texts4,
            std::int32_t n1_4, std::int32_t& n2_4, std::int32_t& len4) {
    std::array<AccessField, 4> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 11;
    f[0].texts = texts1;
    f[0].n1 = n1_1;
    f[0].n2 = &n2_1;
    f[0].len = &len1;
    f[1].idfld = idfld2;
    f[1].entryClass = 11;
    f[1].texts = texts2;
    f[1].n1 = n1_2;
    f[1].n2 = &n2_2;
    f[1].len = &len2;
    f[2].idfld = idfld3;
    f[2].entryClass = 11;
    f[2].texts = texts3;
    f[2].n1 = n1_3;
    f[2].n2 = &n2_3;
    f[2].len = &len3;
    f[3].idfld = idfld4;
    f[3].entryClass = 11;
    f[3].texts = texts4;
    f[3].n1 = n1_4;
    f[3].n2 = &n2_4;
    f[3].len = &len4;
    DSXXXX(jdir, idtab, iarec, 34, f);
}

void DSCAR5(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, TextArray texts1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t& len1, std::int32_t idfld2, TextArray texts2,
            std::int32_t n1_2, std::int32_t& n2_2, std::int32_t& len2, std::int32_t idfld3, TextArray texts3,
            std::int32_t n1_3, std::int32_t& n2_3, std::int32_t& len3, std::int32_t idfld4, TextArray texts4,
            std::int32_t n1_4, std::int32_t& n2_4, std::int32_t& len4, std::int32_t idfld5, TextArray texts5,
            std::int32_t n1_5, std::int32_t& n2_5, std::int32_t& len5) {
    std::array<AccessField, 5> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 11;
    f[0].texts = texts1;
    f[0].n1 = n1_1;
    f[0].n2 = &n2_1;
    f[0].len = &len1;
    f[1].idfld = idfld2;
    f[1].entryClass = 11;
    f[1].texts = texts2;
    f[1].n1 = n1_2;
    f[1].n2 = &n2_2;
    f[1].len = &len2;
    f[2].idfld = idfld3;
    f[2].entryClass = 11;
    f[2].texts = texts3;
    f[2].n1 = n1_3;
    f[2].n2 = &n2_3;
    f[2].len = &len3;
    f[3].idfld = idfld4;
    f[3].entryClass = 11;
    f[3].texts = texts4;
    f[3].n1 = n1_4;
    f[3].n2 = &n2_4;
    f[3].len = &len4;
    f[4].idfld = idfld5;
    f[4].entryClass = 11;
    f[4].texts = texts5;
    f[4].n1 = n1_5;
    f[4].n2 = &n2_5;
    f[4].len = &len5;
    DSXXXX(jdir, idtab, iarec, 35, f);
}

void DSCAR6(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, TextArray texts1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t& len1, std::int32_t idfld2, TextArray texts2,
            std::int32_t n1_2, std::int32_t& n2_2, std::int32_t& len2, std::int32_t idfld3, TextArray texts3,
            std::int32_t n1_3, std::int32_t& n2_3, std::int32_t& len3, std::int32_t idfld4, TextArray texts4,
            std::int32_t n1_4, std::int32_t& n2_4, std::int32_t& len4, std::int32_t idfld5, TextArray texts5,
            std::int32_t n1_5, std::int32_t& n2_5, std::int32_t& len5, std::int32_t idfld6, TextArray texts6,
            std::int32_t n1_6, std::int32_t& n2_6, std::int32_t& len6) {
    std::array<AccessField, 6> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 11;
    f[0].texts = texts1;
    f[0].n1 = n1_1;
    f[0].n2 = &n2_1;
    f[0].len = &len1;
    f[1].idfld = idfld2;
    f[1].entryClass = 11;
    f[1].texts = texts2;
    f[1].n1 = n1_2;
    f[1].n2 = &n2_2;
    f[1].len = &len2;
    f[2].idfld = idfld3;
    f[2].entryClass = 11;
    f[2].texts = texts3;
    f[2].n1 = n1_3;
    f[2].n2 = &n2_3;
    f[2].len = &len3;
    f[3].idfld = idfld4;
    f[3].entryClass = 11;
    f[3].texts = texts4;
    f[3].n1 = n1_4;
    f[3].n2 = &n2_4;
    f[3].len = &len4;
    f[4].idfld = idfld5;
    f[4].entryClass = 11;
    f[4].texts = texts5;
    f[4].n1 = n1_5;
    f[4].n2 = &n2_5;
    f[4].len = &len5;
    f[5].idfld = idfld6;
    f[5].entryClass = 11;
    f[5].texts = texts6;
    f[5].n1 = n1_6;
    f[5].n2 = &n2_6;
    f[5].len = &len6;
    DSXXXX(jdir, idtab, iarec, 36, f);
}

void DSDBL1(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, double& value1) {
    std::array<AccessField, 1> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 7;
    f[0].dvalue = &value1;
    DSXXXX(jdir, idtab, iarec, 37, f);
}

void DSDBL2(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, double& value1,
            std::int32_t idfld2, double& value2) {
    std::array<AccessField, 2> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 7;
    f[0].dvalue = &value1;
    f[1].idfld = idfld2;
    f[1].entryClass = 7;
    f[1].dvalue = &value2;
    DSXXXX(jdir, idtab, iarec, 38, f);
}

void DSDBL3(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, double& value1,
            std::int32_t idfld2, double& value2, std::int32_t idfld3, double& value3) {
    std::array<AccessField, 3> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 7;
    f[0].dvalue = &value1;
    f[1].idfld = idfld2;
    f[1].entryClass = 7;
    f[1].dvalue = &value2;
    f[2].idfld = idfld3;
    f[2].entryClass = 7;
    f[2].dvalue = &value3;
    DSXXXX(jdir, idtab, iarec, 39, f);
}

void DSDBL4(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, double& value1,
            std::int32_t idfld2, double& value2, std::int32_t idfld3, double& value3, std::int32_t idfld4,
            double& value4) {
    std::array<AccessField, 4> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 7;
    f[0].dvalue = &value1;
    f[1].idfld = idfld2;
    f[1].entryClass = 7;
    f[1].dvalue = &value2;
    f[2].idfld = idfld3;
    f[2].entryClass = 7;
    f[2].dvalue = &value3;
    f[3].idfld = idfld4;
    f[3].entryClass = 7;
    f[3].dvalue = &value4;
    DSXXXX(jdir, idtab, iarec, 40, f);
}

void DSDBL5(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, double& value1,
            std::int32_t idfld2, double& value2, std::int32_t idfld3, double& value3, std::int32_t idfld4,
            double& value4, std::int32_t idfld5, double& value5) {
    std::array<AccessField, 5> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 7;
    f[0].dvalue = &value1;
    f[1].idfld = idfld2;
    f[1].entryClass = 7;
    f[1].dvalue = &value2;
    f[2].idfld = idfld3;
    f[2].entryClass = 7;
    f[2].dvalue = &value3;
    f[3].idfld = idfld4;
    f[3].entryClass = 7;
    f[3].dvalue = &value4;
    f[4].idfld = idfld5;
    f[4].entryClass = 7;
    f[4].dvalue = &value5;
    DSXXXX(jdir, idtab, iarec, 41, f);
}

void DSDBL6(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, double& value1,
            std::int32_t idfld2, double& value2, std::int32_t idfld3, double& value3, std::int32_t idfld4,
            double& value4, std::int32_t idfld5, double& value5, std::int32_t idfld6, double& value6) {
    std::array<AccessField, 6> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 7;
    f[0].dvalue = &value1;
    f[1].idfld = idfld2;
    f[1].entryClass = 7;
    f[1].dvalue = &value2;
    f[2].idfld = idfld3;
    f[2].entryClass = 7;
    f[2].dvalue = &value3;
    f[3].idfld = idfld4;
    f[3].entryClass = 7;
    f[3].dvalue = &value4;
    f[4].idfld = idfld5;
    f[4].entryClass = 7;
    f[4].dvalue = &value5;
    f[5].idfld = idfld6;
    f[5].entryClass = 7;
    f[5].dvalue = &value6;
    DSXXXX(jdir, idtab, iarec, 42, f);
}

void DSDAR1(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<double> array1,
            std::int32_t n1_1, std::int32_t& n2_1) {
    std::array<AccessField, 1> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 8;
    f[0].darr = array1;
    f[0].n1 = n1_1;
    f[0].n2 = &n2_1;
    DSXXXX(jdir, idtab, iarec, 43, f);
}

void DSDAR2(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<double> array1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, std::span<double> array2, std::int32_t n1_2,
            std::int32_t& n2_2) {
    std::array<AccessField, 2> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 8;
    f[0].darr = array1;
    f[0].n1 = n1_1;
    f[0].n2 = &n2_1;
    f[1].idfld = idfld2;
    f[1].entryClass = 8;
    f[1].darr = array2;
    f[1].n1 = n1_2;
    f[1].n2 = &n2_2;
    DSXXXX(jdir, idtab, iarec, 44, f);
}

void DSDAR3(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<double> array1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, std::span<double> array2, std::int32_t n1_2,
            std::int32_t& n2_2, std::int32_t idfld3, std::span<double> array3, std::int32_t n1_3, std::int32_t& n2_3) {
    std::array<AccessField, 3> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 8;
    f[0].darr = array1;
    f[0].n1 = n1_1;
    f[0].n2 = &n2_1;
    f[1].idfld = idfld2;
    f[1].entryClass = 8;
    f[1].darr = array2;
    f[1].n1 = n1_2;
    f[1].n2 = &n2_2;
    f[2].idfld = idfld3;
    f[2].entryClass = 8;
    f[2].darr = array3;
    f[2].n1 = n1_3;
    f[2].n2 = &n2_3;
    DSXXXX(jdir, idtab, iarec, 45, f);
}

void DSDAR4(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<double> array1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, std::span<double> array2, std::int32_t n1_2,
            std::int32_t& n2_2, std::int32_t idfld3, std::span<double> array3, std::int32_t n1_3, std::int32_t& n2_3,
            std::int32_t idfld4, std::span<double> array4, std::int32_t n1_4, std::int32_t& n2_4) {
    std::array<AccessField, 4> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 8;
    f[0].darr = array1;
    f[0].n1 = n1_1;
    f[0].n2 = &n2_1;
    f[1].idfld = idfld2;
    f[1].entryClass = 8;
    f[1].darr = array2;
    f[1].n1 = n1_2;
    f[1].n2 = &n2_2;
    f[2].idfld = idfld3;
    f[2].entryClass = 8;
    f[2].darr = array3;
    f[2].n1 = n1_3;
    f[2].n2 = &n2_3;
    f[3].idfld = idfld4;
    f[3].entryClass = 8;
    f[3].darr = array4;
    f[3].n1 = n1_4;
    f[3].n2 = &n2_4;
    DSXXXX(jdir, idtab, iarec, 46, f);
}

void DSDAR5(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<double> array1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, std::span<double> array2, std::int32_t n1_2,
            std::int32_t& n2_2, std::int32_t idfld3, std::span<double> array3, std::int32_t n1_3, std::int32_t& n2_3,
            std::int32_t idfld4, std::span<double> array4, std::int32_t n1_4, std::int32_t& n2_4, std::int32_t idfld5,
            std::span<double> array5, std::int32_t n1_5, std::int32_t& n2_5) {
    std::array<AccessField, 5> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 8;
    f[0].darr = array1;
    f[0].n1 = n1_1;
    f[0].n2 = &n2_1;
    f[1].idfld = idfld2;
    f[1].entryClass = 8;
    f[1].darr = array2;
    f[1].n1 = n1_2;
    f[1].n2 = &n2_2;
    f[2].idfld = idfld3;
    f[2].entryClass = 8;
    f[2].darr = array3;
    f[2].n1 = n1_3;
    f[2].n2 = &n2_3;
    f[3].idfld = idfld4;
    f[3].entryClass = 8;
    f[3].darr = array4;
    f[3].n1 = n1_4;
    f[3].n2 = &n2_4;
    f[4].idfld = idfld5;
    f[4].entryClass = 8;
    f[4].darr = array5;
    f[4].n1 = n1_5;
    f[4].n2 = &n2_5;
    DSXXXX(jdir, idtab, iarec, 47, f);
}

void DSDAR6(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<double> array1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, std::span<double> array2, std::int32_t n1_2,
            std::int32_t& n2_2, std::int32_t idfld3, std::span<double> array3, std::int32_t n1_3, std::int32_t& n2_3,
            std::int32_t idfld4, std::span<double> array4, std::int32_t n1_4, std::int32_t& n2_4, std::int32_t idfld5,
            std::span<double> array5, std::int32_t n1_5, std::int32_t& n2_5, std::int32_t idfld6,
            std::span<double> array6, std::int32_t n1_6, std::int32_t& n2_6) {
    std::array<AccessField, 6> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 8;
    f[0].darr = array1;
    f[0].n1 = n1_1;
    f[0].n2 = &n2_1;
    f[1].idfld = idfld2;
    f[1].entryClass = 8;
    f[1].darr = array2;
    f[1].n1 = n1_2;
    f[1].n2 = &n2_2;
    f[2].idfld = idfld3;
    f[2].entryClass = 8;
    f[2].darr = array3;
    f[2].n1 = n1_3;
    f[2].n2 = &n2_3;
    f[3].idfld = idfld4;
    f[3].entryClass = 8;
    f[3].darr = array4;
    f[3].n1 = n1_4;
    f[3].n2 = &n2_4;
    f[4].idfld = idfld5;
    f[4].entryClass = 8;
    f[4].darr = array5;
    f[4].n1 = n1_5;
    f[4].n2 = &n2_5;
    f[5].idfld = idfld6;
    f[5].entryClass = 8;
    f[5].darr = array6;
    f[5].n1 = n1_6;
    f[5].n2 = &n2_6;
    DSXXXX(jdir, idtab, iarec, 48, f);
}

void DSMX01(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, std::int32_t& value3, std::int32_t idfld4,
            std::span<std::int32_t> array4, std::int32_t n1_4, std::int32_t& n2_4) {
    std::array<AccessField, 4> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 1;
    f[0].ivalue = &value1;
    f[1].idfld = idfld2;
    f[1].entryClass = 1;
    f[1].ivalue = &value2;
    f[2].idfld = idfld3;
    f[2].entryClass = 1;
    f[2].ivalue = &value3;
    f[3].idfld = idfld4;
    f[3].entryClass = 2;
    f[3].iarr = array4;
    f[3].n1 = n1_4;
    f[3].n2 = &n2_4;
    DSXXXX(jdir, idtab, iarec, 49, f);
}

void DSMX02(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, std::int32_t& value3, std::int32_t idfld4,
            float& value4, std::int32_t idfld5, float& value5, std::int32_t idfld6, float& value6) {
    std::array<AccessField, 6> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 1;
    f[0].ivalue = &value1;
    f[1].idfld = idfld2;
    f[1].entryClass = 1;
    f[1].ivalue = &value2;
    f[2].idfld = idfld3;
    f[2].entryClass = 1;
    f[2].ivalue = &value3;
    f[3].idfld = idfld4;
    f[3].entryClass = 4;
    f[3].rvalue = &value4;
    f[4].idfld = idfld5;
    f[4].entryClass = 4;
    f[4].rvalue = &value5;
    f[5].idfld = idfld6;
    f[5].entryClass = 4;
    f[5].rvalue = &value6;
    DSXXXX(jdir, idtab, iarec, 50, f);
}

void DSMX03(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, std::int32_t& value3, std::int32_t idfld4,
            std::span<float> array4, std::int32_t n1_4, std::int32_t& n2_4) {
    std::array<AccessField, 4> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 1;
    f[0].ivalue = &value1;
    f[1].idfld = idfld2;
    f[1].entryClass = 1;
    f[1].ivalue = &value2;
    f[2].idfld = idfld3;
    f[2].entryClass = 1;
    f[2].ivalue = &value3;
    f[3].idfld = idfld4;
    f[3].entryClass = 5;
    f[3].rarr = array4;
    f[3].n1 = n1_4;
    f[3].n2 = &n2_4;
    DSXXXX(jdir, idtab, iarec, 51, f);
}

void DSMX04(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, std::int32_t& value3, std::int32_t idfld4,
            std::span<char> text4, std::int32_t& len4, std::int32_t idfld5, std::span<char> text5, std::int32_t& len5) {
    std::array<AccessField, 5> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 1;
    f[0].ivalue = &value1;
    f[1].idfld = idfld2;
    f[1].entryClass = 1;
    f[1].ivalue = &value2;
    f[2].idfld = idfld3;
    f[2].entryClass = 1;
    f[2].ivalue = &value3;
    f[3].idfld = idfld4;
    f[3].entryClass = 10;
    f[3].text = text4;
    f[3].len = &len4;
    f[4].idfld = idfld5;
    f[4].entryClass = 10;
    f[4].text = text5;
    f[4].len = &len5;
    DSXXXX(jdir, idtab, iarec, 52, f);
}

void DSMX05(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1,
            std::span<std::int32_t> array1, std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, float& value2,
            std::int32_t idfld3, float& value3, std::int32_t idfld4, float& value4) {
    std::array<AccessField, 4> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 2;
    f[0].iarr = array1;
    f[0].n1 = n1_1;
    f[0].n2 = &n2_1;
    f[1].idfld = idfld2;
    f[1].entryClass = 4;
    f[1].rvalue = &value2;
    f[2].idfld = idfld3;
    f[2].entryClass = 4;
    f[2].rvalue = &value3;
    f[3].idfld = idfld4;
    f[3].entryClass = 4;
    f[3].rvalue = &value4;
    DSXXXX(jdir, idtab, iarec, 53, f);
}

void DSMX06(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1,
            std::span<std::int32_t> array1, std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2,
            std::span<float> array2, std::int32_t n1_2, std::int32_t& n2_2) {
    std::array<AccessField, 2> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 2;
    f[0].iarr = array1;
    f[0].n1 = n1_1;
    f[0].n2 = &n2_1;
    f[1].idfld = idfld2;
    f[1].entryClass = 5;
    f[1].rarr = array2;
    f[1].n1 = n1_2;
    f[1].n2 = &n2_2;
    DSXXXX(jdir, idtab, iarec, 54, f);
}

void DSMX07(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1,
            std::span<std::int32_t> array1, std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2,
            std::span<char> text2, std::int32_t& len2, std::int32_t idfld3, std::span<char> text3, std::int32_t& len3) {
    std::array<AccessField, 3> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 2;
    f[0].iarr = array1;
    f[0].n1 = n1_1;
    f[0].n2 = &n2_1;
    f[1].idfld = idfld2;
    f[1].entryClass = 10;
    f[1].text = text2;
    f[1].len = &len2;
    f[2].idfld = idfld3;
    f[2].entryClass = 10;
    f[2].text = text3;
    f[2].len = &len3;
    DSXXXX(jdir, idtab, iarec, 55, f);
}

void DSMX08(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, float& value1,
            std::int32_t idfld2, float& value2, std::int32_t idfld3, float& value3, std::int32_t idfld4,
            std::span<float> array4, std::int32_t n1_4, std::int32_t& n2_4) {
    std::array<AccessField, 4> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 4;
    f[0].rvalue = &value1;
    f[1].idfld = idfld2;
    f[1].entryClass = 4;
    f[1].rvalue = &value2;
    f[2].idfld = idfld3;
    f[2].entryClass = 4;
    f[2].rvalue = &value3;
    f[3].idfld = idfld4;
    f[3].entryClass = 5;
    f[3].rarr = array4;
    f[3].n1 = n1_4;
    f[3].n2 = &n2_4;
    DSXXXX(jdir, idtab, iarec, 56, f);
}

void DSMX09(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, float& value1,
            std::int32_t idfld2, float& value2, std::int32_t idfld3, float& value3, std::int32_t idfld4,
            std::span<char> text4, std::int32_t& len4, std::int32_t idfld5, std::span<char> text5, std::int32_t& len5) {
    std::array<AccessField, 5> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 4;
    f[0].rvalue = &value1;
    f[1].idfld = idfld2;
    f[1].entryClass = 4;
    f[1].rvalue = &value2;
    f[2].idfld = idfld3;
    f[2].entryClass = 4;
    f[2].rvalue = &value3;
    f[3].idfld = idfld4;
    f[3].entryClass = 10;
    f[3].text = text4;
    f[3].len = &len4;
    f[4].idfld = idfld5;
    f[4].entryClass = 10;
    f[4].text = text5;
    f[4].len = &len5;
    DSXXXX(jdir, idtab, iarec, 57, f);
}

void DSMX10(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::span<float> array1,
            std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, std::span<char> text2, std::int32_t& len2,
            std::int32_t idfld3, std::span<char> text3, std::int32_t& len3) {
    std::array<AccessField, 3> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 5;
    f[0].rarr = array1;
    f[0].n1 = n1_1;
    f[0].n2 = &n2_1;
    f[1].idfld = idfld2;
    f[1].entryClass = 10;
    f[1].text = text2;
    f[1].len = &len2;
    f[2].idfld = idfld3;
    f[2].entryClass = 10;
    f[2].text = text3;
    f[2].len = &len3;
    DSXXXX(jdir, idtab, iarec, 58, f);
}

void DSMX11(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, std::span<std::int32_t> array3,
            std::int32_t n1_3, std::int32_t& n2_3, std::int32_t idfld4, float& value4) {
    std::array<AccessField, 4> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 1;
    f[0].ivalue = &value1;
    f[1].idfld = idfld2;
    f[1].entryClass = 1;
    f[1].ivalue = &value2;
    f[2].idfld = idfld3;
    f[2].entryClass = 2;
    f[2].iarr = array3;
    f[2].n1 = n1_3;
    f[2].n2 = &n2_3;
    f[3].idfld = idfld4;
    f[3].entryClass = 4;
    f[3].rvalue = &value4;
    DSXXXX(jdir, idtab, iarec, 59, f);
}

void DSMX12(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, std::span<std::int32_t> array3,
            std::int32_t n1_3, std::int32_t& n2_3, std::int32_t idfld4, std::span<float> array4, std::int32_t n1_4,
            std::int32_t& n2_4) {
    std::array<AccessField, 4> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 1;
    f[0].ivalue = &value1;
    f[1].idfld = idfld2;
    f[1].entryClass = 1;
    f[1].ivalue = &value2;
    f[2].idfld = idfld3;
    f[2].entryClass = 2;
    f[2].iarr = array3;
    f[2].n1 = n1_3;
    f[2].n2 = &n2_3;
    f[3].idfld = idfld4;
    f[3].entryClass = 5;
    f[3].rarr = array4;
    f[3].n1 = n1_4;
    f[3].n2 = &n2_4;
    DSXXXX(jdir, idtab, iarec, 60, f);
}

void DSMX13(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, std::span<std::int32_t> array3,
            std::int32_t n1_3, std::int32_t& n2_3, std::int32_t idfld4, std::span<char> text4, std::int32_t& len4) {
    std::array<AccessField, 4> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 1;
    f[0].ivalue = &value1;
    f[1].idfld = idfld2;
    f[1].entryClass = 1;
    f[1].ivalue = &value2;
    f[2].idfld = idfld3;
    f[2].entryClass = 2;
    f[2].iarr = array3;
    f[2].n1 = n1_3;
    f[2].n2 = &n2_3;
    f[3].idfld = idfld4;
    f[3].entryClass = 10;
    f[3].text = text4;
    f[3].len = &len4;
    DSXXXX(jdir, idtab, iarec, 61, f);
}

void DSMX14(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, float& value3, std::int32_t idfld4,
            std::span<float> array4, std::int32_t n1_4, std::int32_t& n2_4) {
    std::array<AccessField, 4> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 1;
    f[0].ivalue = &value1;
    f[1].idfld = idfld2;
    f[1].entryClass = 1;
    f[1].ivalue = &value2;
    f[2].idfld = idfld3;
    f[2].entryClass = 4;
    f[2].rvalue = &value3;
    f[3].idfld = idfld4;
    f[3].entryClass = 5;
    f[3].rarr = array4;
    f[3].n1 = n1_4;
    f[3].n2 = &n2_4;
    DSXXXX(jdir, idtab, iarec, 62, f);
}

void DSMX15(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, float& value3, std::int32_t idfld4,
            std::span<char> text4, std::int32_t& len4) {
    std::array<AccessField, 4> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 1;
    f[0].ivalue = &value1;
    f[1].idfld = idfld2;
    f[1].entryClass = 1;
    f[1].ivalue = &value2;
    f[2].idfld = idfld3;
    f[2].entryClass = 4;
    f[2].rvalue = &value3;
    f[3].idfld = idfld4;
    f[3].entryClass = 10;
    f[3].text = text4;
    f[3].len = &len4;
    DSXXXX(jdir, idtab, iarec, 63, f);
}

void DSMX16(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::int32_t& value2, std::int32_t idfld3, std::span<float> array3, std::int32_t n1_3,
            std::int32_t& n2_3, std::int32_t idfld4, std::span<char> text4, std::int32_t& len4) {
    std::array<AccessField, 4> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 1;
    f[0].ivalue = &value1;
    f[1].idfld = idfld2;
    f[1].entryClass = 1;
    f[1].ivalue = &value2;
    f[2].idfld = idfld3;
    f[2].entryClass = 5;
    f[2].rarr = array3;
    f[2].n1 = n1_3;
    f[2].n2 = &n2_3;
    f[3].idfld = idfld4;
    f[3].entryClass = 10;
    f[3].text = text4;
    f[3].len = &len4;
    DSXXXX(jdir, idtab, iarec, 64, f);
}

void DSMX17(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1,
            std::span<std::int32_t> array1, std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, float& value2,
            std::int32_t idfld3, std::span<float> array3, std::int32_t n1_3, std::int32_t& n2_3) {
    std::array<AccessField, 3> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 2;
    f[0].iarr = array1;
    f[0].n1 = n1_1;
    f[0].n2 = &n2_1;
    f[1].idfld = idfld2;
    f[1].entryClass = 4;
    f[1].rvalue = &value2;
    f[2].idfld = idfld3;
    f[2].entryClass = 5;
    f[2].rarr = array3;
    f[2].n1 = n1_3;
    f[2].n2 = &n2_3;
    DSXXXX(jdir, idtab, iarec, 65, f);
}

void DSMX18(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1,
            std::span<std::int32_t> array1, std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, float& value2,
            std::int32_t idfld3, std::span<char> text3, std::int32_t& len3) {
    std::array<AccessField, 3> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 2;
    f[0].iarr = array1;
    f[0].n1 = n1_1;
    f[0].n2 = &n2_1;
    f[1].idfld = idfld2;
    f[1].entryClass = 4;
    f[1].rvalue = &value2;
    f[2].idfld = idfld3;
    f[2].entryClass = 10;
    f[2].text = text3;
    f[2].len = &len3;
    DSXXXX(jdir, idtab, iarec, 66, f);
}

void DSMX19(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1,
            std::span<std::int32_t> array1, std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2,
            std::span<float> array2, std::int32_t n1_2, std::int32_t& n2_2, std::int32_t idfld3, std::span<char> text3,
            std::int32_t& len3) {
    std::array<AccessField, 3> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 2;
    f[0].iarr = array1;
    f[0].n1 = n1_1;
    f[0].n2 = &n2_1;
    f[1].idfld = idfld2;
    f[1].entryClass = 5;
    f[1].rarr = array2;
    f[1].n1 = n1_2;
    f[1].n2 = &n2_2;
    f[2].idfld = idfld3;
    f[2].entryClass = 10;
    f[2].text = text3;
    f[2].len = &len3;
    DSXXXX(jdir, idtab, iarec, 67, f);
}

void DSMX20(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, float& value1,
            std::int32_t idfld2, std::span<float> array2, std::int32_t n1_2, std::int32_t& n2_2, std::int32_t idfld3,
            std::span<char> text3, std::int32_t& len3) {
    std::array<AccessField, 3> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 4;
    f[0].rvalue = &value1;
    f[1].idfld = idfld2;
    f[1].entryClass = 5;
    f[1].rarr = array2;
    f[1].n1 = n1_2;
    f[1].n2 = &n2_2;
    f[2].idfld = idfld3;
    f[2].entryClass = 10;
    f[2].text = text3;
    f[2].len = &len3;
    DSXXXX(jdir, idtab, iarec, 68, f);
}

void DSMX21(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::span<std::int32_t> array2, std::int32_t n1_2, std::int32_t& n2_2,
            std::int32_t idfld3, float& value3, std::int32_t idfld4, std::span<float> array4, std::int32_t n1_4,
            std::int32_t& n2_4) {
    std::array<AccessField, 4> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 1;
    f[0].ivalue = &value1;
    f[1].idfld = idfld2;
    f[1].entryClass = 2;
    f[1].iarr = array2;
    f[1].n1 = n1_2;
    f[1].n2 = &n2_2;
    f[2].idfld = idfld3;
    f[2].entryClass = 4;
    f[2].rvalue = &value3;
    f[3].idfld = idfld4;
    f[3].entryClass = 5;
    f[3].rarr = array4;
    f[3].n1 = n1_4;
    f[3].n2 = &n2_4;
    DSXXXX(jdir, idtab, iarec, 69, f);
}

void DSMX22(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::span<std::int32_t> array2, std::int32_t n1_2, std::int32_t& n2_2,
            std::int32_t idfld3, float& value3, std::int32_t idfld4, std::span<char> text4, std::int32_t& len4) {
    std::array<AccessField, 4> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 1;
    f[0].ivalue = &value1;
    f[1].idfld = idfld2;
    f[1].entryClass = 2;
    f[1].iarr = array2;
    f[1].n1 = n1_2;
    f[1].n2 = &n2_2;
    f[2].idfld = idfld3;
    f[2].entryClass = 4;
    f[2].rvalue = &value3;
    f[3].idfld = idfld4;
    f[3].entryClass = 10;
    f[3].text = text4;
    f[3].len = &len4;
    DSXXXX(jdir, idtab, iarec, 70, f);
}

void DSMX23(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, std::span<std::int32_t> array2, std::int32_t n1_2, std::int32_t& n2_2,
            std::int32_t idfld3, std::span<float> array3, std::int32_t n1_3, std::int32_t& n2_3, std::int32_t idfld4,
            std::span<char> text4, std::int32_t& len4) {
    std::array<AccessField, 4> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 1;
    f[0].ivalue = &value1;
    f[1].idfld = idfld2;
    f[1].entryClass = 2;
    f[1].iarr = array2;
    f[1].n1 = n1_2;
    f[1].n2 = &n2_2;
    f[2].idfld = idfld3;
    f[2].entryClass = 5;
    f[2].rarr = array3;
    f[2].n1 = n1_3;
    f[2].n2 = &n2_3;
    f[3].idfld = idfld4;
    f[3].entryClass = 10;
    f[3].text = text4;
    f[3].len = &len4;
    DSXXXX(jdir, idtab, iarec, 71, f);
}

void DSMX24(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1, std::int32_t& value1,
            std::int32_t idfld2, float& value2, std::int32_t idfld3, std::span<float> array3, std::int32_t n1_3,
            std::int32_t& n2_3, std::int32_t idfld4, std::span<char> text4, std::int32_t& len4) {
    std::array<AccessField, 4> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 1;
    f[0].ivalue = &value1;
    f[1].idfld = idfld2;
    f[1].entryClass = 4;
    f[1].rvalue = &value2;
    f[2].idfld = idfld3;
    f[2].entryClass = 5;
    f[2].rarr = array3;
    f[2].n1 = n1_3;
    f[2].n2 = &n2_3;
    f[3].idfld = idfld4;
    f[3].entryClass = 10;
    f[3].text = text4;
    f[3].len = &len4;
    DSXXXX(jdir, idtab, iarec, 72, f);
}

void DSMX25(std::int32_t jdir, std::int32_t idtab, std::int32_t iarec, std::int32_t idfld1,
            std::span<std::int32_t> array1, std::int32_t n1_1, std::int32_t& n2_1, std::int32_t idfld2, float& value2,
            std::int32_t idfld3, std::span<float> array3, std::int32_t n1_3, std::int32_t& n2_3, std::int32_t idfld4,
            std::span<char> text4, std::int32_t& len4) {
    std::array<AccessField, 4> f{};
    f[0].idfld = idfld1;
    f[0].entryClass = 2;
    f[0].iarr = array1;
    f[0].n1 = n1_1;
    f[0].n2 = &n2_1;
    f[1].idfld = idfld2;
    f[1].entryClass = 4;
    f[1].rvalue = &value2;
    f[2].idfld = idfld3;
    f[2].entryClass = 5;
    f[2].rarr = array3;
    f[2].n1 = n1_3;
    f[2].n2 = &n2_3;
    f[3].idfld = idfld4;
    f[3].entryClass = 10;
    f[3].text = text4;
    f[3].len = &len4;
    DSXXXX(jdir, idtab, iarec, 73, f);
}

}  // namespace kalbro::database
