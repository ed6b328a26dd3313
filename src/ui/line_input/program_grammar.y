/* The grammar of programming mode. Only the tables bison makes from it are used: the parser
   (program_parser.cpp) reads them and carries out the rules itself. After a change here run
   tools/program_grammar_tables.sh and commit src/ui/line_input/program_grammar_tables.h with it. The
   rules are numbered as the parser's switch numbers them; keep their order. The expected
   conflicts are all resolved by shifting: a line feed after "show" and a variable or constant
   shows the entry, and "+" or "-" after a complete expression continues it (no new statement). */
%expect 14
%token SHOW CONSTANT VARIABLE PROCEDURE FUNCTION UNDEFINED NUMBER STRING POWER
%left '+' '-'
%left '*' '/'
%precedence UNARYMINUS
%right POWER
%%
list: %empty
    | list '\n'
    | list show
    | list statement
    | list faulty
    ;
faulty: error '\n'
    | CONSTANT '=' expression
    | FUNCTION '=' expression
    | PROCEDURE '=' expression
    | PROCEDURE '(' error
    | FUNCTION '(' error
    | SHOW error
    | UNDEFINED error
    ;
show: SHOW '\n'
    | SHOW VARIABLE '\n'
    | SHOW CONSTANT '\n'
    | SHOW FUNCTION '\n'
    | SHOW PROCEDURE '\n'
    | SHOW UNDEFINED '\n'
    | SHOW expression '\n'
    | SHOW SHOW '\n'
    ;
assignment: VARIABLE '=' expression
    | UNDEFINED '=' expression
    ;
expression: NUMBER
    | VARIABLE
    | CONSTANT
    | FUNCTION arguments
    | expression '+' expression
    | expression '-' expression
    | expression '*' expression
    | expression '/' expression
    | expression POWER expression
    | '(' expression ')'
    | '-' expression %prec UNARYMINUS
    | '+' expression %prec UNARYMINUS
    ;
statement: assignment
    | expression
    | STRING
    | PROCEDURE arguments
    ;
arguments: '(' ')'
    | '(' expressions ')'
    ;
expressions: expression
    | expressions ',' expression
    ;
