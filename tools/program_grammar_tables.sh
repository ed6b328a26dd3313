#!/bin/sh
# Makes src/ui/line_input/program_grammar_tables.h from src/ui/line_input/program_grammar.y with bison (a developer's
# tool only: the build uses the committed header). Run from the top of the tree.
set -e
out=src/ui/line_input/program_grammar_tables.h
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bison -Wall -o "$work/grammar.c" src/ui/line_input/program_grammar.y
{
    echo "// Made by tools/program_grammar_tables.sh from program_grammar.y: do not edit."
    echo "#pragma once"
    echo ""
    echo "namespace kalbro::ui::grammar {"
    echo ""
    for name in YYFINAL YYLAST YYNTOKENS YYNRULES YYNSTATES YYMAXUTOK YYPACT_NINF YYTABLE_NINF; do
        value=$(sed -n "s/^#define $name *\(.*\)$/\1/p" "$work/grammar.c" | tr -d '()')
        echo "inline constexpr int $name = $value;"
    done
    echo ""
    # The symbol numbers of the named tokens.
    sed -n 's/^ *YYSYMBOL_\([A-Z]*\) = \([0-9]*\),.*/inline constexpr int kSymbol\1 = \2;/p' "$work/grammar.c" |
        grep -v 'kSymbolYY'
    for table in yytranslate yypact yydefact yypgoto yydefgoto yytable yycheck yyr1 yyr2; do
        echo ""
        echo "inline constexpr int $table[] = {"
        awk -v t="$table" '
            $0 ~ "^static const [a-z_0-9]* " t "\\[\\] =" { on = 1; next }
            on && /^};/ { exit }
            on && !/^{/ { print }
        ' "$work/grammar.c"
        echo "};"
    done
    echo ""
    echo "}  // namespace kalbro::ui::grammar"
} > "$out"
clang-format -i "$out"
