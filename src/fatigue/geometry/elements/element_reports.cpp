/*
 * Builds the texts of the lookup, thickness, member-data and SN-curve reports in the shared
 * message buffer and issues them. Each report starts a line with MSGPUT, extends it with MSGADD or
 * MSGAIN, or fills its $ fields with MSGITX and MSGIIN, and closes with MSGUSE, whose argument is
 * the severity. The order of these calls is the order of the text, so a value must follow the line
 * it belongs to. The functions hold no state and return nothing, so what happens after a report is
 * left to the caller.
 */
#include "fatigue/geometry/elements/element_reports.h"

#include <string>

#include "support/text_handling.h"
#include "support/messages/message_buffer.h"
#include "support/messages/message_issue.h"

namespace kalbro::fatigue {

namespace {}  // namespace

void ReportElementLookup(ElementLookupFailure failure, int32_t number) {
    using namespace kalbro::support;
    // The number is used for kIllegalNumber only; the other two reasons ignore it. The closing
    // MSGUSE is shared, so each case just builds its text.
    switch (failure) {
        case ElementLookupFailure::kNoSuperelement:
            MSGPUT("Error return from KBELCH. Model does not");
            MSGADD(1, "exist in current directory.");
            break;
        case ElementLookupFailure::kIllegalNumber:
            MSGPUT("Error return from KBELCH. Input element number");
            MSGAIN(1, number);
            MSGADD(1, "is illegal.");
            break;
        case ElementLookupFailure::kStatus:
            MSGPUT("Error return from KBELCH");
            break;
    }
    MSGUSE(2);
}

void ReportThicknessLookup(int32_t status, int32_t internal_element) {
    using namespace kalbro::support;
    switch (status) {
        case 7200:
        case 7210:
            MSGPUT("Error from KBELCH in KBELTH2:");
            MSGPUT("Element");
            MSGAIN(1, internal_element);
            // Both statuses share the lines above and differ in this ending: 7200 gives "is not a
            // Kalbro element.", 7210 "is not found in current model."
            MSGADD(1, status == 7200 ? "is not a Kalbro element." : "is not found in current model.");
            MSGUSE(2);
            break;
        case 7220:
            MSGPUT("Error from KBELCH in KBELTH2:");
            MSGPUT("Error reading element data. Element");
            MSGAIN(1, internal_element);
            MSGUSE(2);
            break;
        case 7230:
            MSGPUT("Error from KBELCH in KBELTH2:");
            MSGPUT("Unknown stress reference frame");
            // This status is issued with severity 0, unlike the element statuses above, which use
            // 2. The element number is not part of the text.
            MSGUSE(0);
            break;
        // An unlisted status, 0 included, leaves the message buffer untouched, so callers can pass
        // a status on without testing it first.
        default:
            break;
    }
}

void ReportMissingThickness(int32_t external_element, int32_t internal_element, int32_t type) {
    using namespace kalbro::support;
    MSGPUT("Error return from VQFGF1 in KBELTH2: Could not find");
    MSGADD(1, "nodal thicknesses for shell element in global");
    MSGADD(1, "model");
    MSGPUT("EXTERNAL ELEMENT NO.:");
    MSGAIN(1, external_element);
    MSGPUT("INTERNAL ELEMENT NO.:");
    MSGAIN(1, internal_element);
    MSGPUT("ELEMENT TYPE        :");
    MSGAIN(1, type);
    MSGUSE(2);
}

void ReportMissingMaterial(std::string_view material, std::string_view element_text) {
    using namespace kalbro::support;
    // No fill-in field follows, so the names from the model may be appended directly.
    MSGPUT("Material reference number");
    // Blanks are trimmed from the model's texts because they arrive padded or unpadded alike and
    // would otherwise leave gaps in the sentence.
    MSGADD(1, support::TrimBlank(material));
    MSGADD(1, "for element");
    MSGADD(1, support::TrimBlank(element_text));
    MSGADD(1, "is not found!!");
    MSGPUT("Note that Kalbro");
    MSGADD(1, "reads only the MISOSEL material");
    MSGADD(1, "records on the VQN file, i.e.");
    MSGADD(1, "linear elastic isotropic");
    MSGADD(1, "materials. NO OTHER material types");
    MSGADD(1, "can be applied in Kalbro.");
    MSGUSE(3);
}

void ReportMissingSection(int32_t position) {
    using namespace kalbro::support;
    MSGPUT("Section Record Address not");
    MSGADD(1, "found. In Routine GNTMRM for");
    MSGAIN(1, position);
    MSGADD(1, " Position");
    MSGUSE(0);
}

void ReportInvalidMemberCode(std::string_view code) {
    using namespace kalbro::support;
    MSGPUT("Programming error. Sorry!");
    MSGPUT("Routine GNTMRM with a $$$ argument.");
    // The code fills the $$$ field of the line just put; a further MSGPUT before this call would
    // come between the field and its value.
    MSGITX(code);
    MSGPUT("Program deliberetly crashed for traceback");
    MSGPUT("Please contact your QUELM representative");
    MSGUSE(0);
}

void ReportColumnOverflow(std::string_view code, int32_t nout, int32_t imax) {
    using namespace kalbro::support;
    MSGPUT("Programming error. Sorry!");
    MSGPUT("Routine KBTMRM with a $$$ argument.");
    MSGITX(code);
    MSGPUT("NOUT is $$$$$, IMAX declared as $$$$$");
    // The first value goes to the NOUT field and the second to the IMAX field, so 12 values for a
    // column of 10 read as NOUT 12 and IMAX 10. Swapping the two calls would swap the meaning.
    MSGIIN(nout);
    MSGIIN(imax);
    MSGPUT("Program deliberately crashed for traceback");
    MSGPUT("Please contact your QUELM representative");
    MSGUSE(0);
}

void ReportMissingCurve(std::string_view name) {
    using namespace kalbro::support;
    MSGPUT("Cannot find SN curve $$$$$$$$$$$$$$$$");
    // The name enters through a field and not as part of the line, so a $ in a curve name is not
    // taken for a field of its own.
    MSGITX(support::TrimBlank(name));
    MSGUSE(2);
}

}  // namespace kalbro::fatigue
