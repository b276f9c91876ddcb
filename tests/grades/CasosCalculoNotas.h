#pragma once
#include "TextosResultado.h"

#include <QList>
#include <QString>

// The table of cases of the grade-row calculation, in both variants. The calculation's own
// test runs every case; the report-card test prints the document-variant cases and compares
// the printed averages with the same table.
struct CasoCalculoNotas
{
    const char *nome;
    const char *variante;   // E entry, D document (prints), DS document, council on every row
    const char *notas;      // Nota1..Nota5 separated by ","; "" null, "f:4.95" a float column's value, "t:4.95" text
    const char *provaFinal;
    const char *disciplina; // S fails students, N does not, "" not in the register
    const char *conselho;   // "" no decision, "null" a decision without a mark, else Conceito1
    const char *medias;     // "M/P"
    QString mediaParcial, mediaFinal, resultado;   // expected, hundredths as "d.dd"
};

inline QList<CasoCalculoNotas> CasosCalculoNotas()
{
    const QString A = TextosResultado::Aprovado, R = TextosResultado::Reprovado, C = TextosResultado::ConselhoClasse;
    QList<CasoCalculoNotas> casos;
    auto c = [&casos](const char *nome, const char *v, const char *n, const char *pf, const char *d, const char *cons,
                      const char *m, const QString &mp, const QString &mf, const QString &res) {
        casos << CasoCalculoNotas{nome, v, n, pf, d, cons, m, mp, mf, res};
    };
    // tolerance of 0.05 at a pass mark of 5.0
    c("E 4.96 alcança", "E", "4.96,,,,", "", "S", "", "5/5", "4.96", "4.96", A);
    c("E 4.95 alcança", "E", "4.95,,,,", "", "S", "", "5/5", "4.95", "4.95", A);
    c("E 4.94 abaixo", "E", "4.94,,,,", "", "S", "", "5/5", "4.94", "4.94", R);
    c("D 4.96 alcança", "D", "9.9,9.9,5,,", "", "S", "", "5/5", "4.96", "4.96", A);
    c("D 4.95 alcança", "D", "9.9,9.85,5,,", "", "S", "", "5/5", "4.95", "4.95", A);
    c("D 4.94 abaixo", "D", "9.9,9.8,5,,", "", "S", "", "5/5", "4.94", "4.94", R);
    // 5.1, 4.8 and 5.1 average to exactly 5.00
    c("E 5.1 4.8 5.1", "E", "5.1,4.8,5.1,,", "", "S", "", "5/5", "5.00", "5.00", A);
    c("E 5.1 4.8 5.1 contra 5.05", "E", "5.1,4.8,5.1,,", "", "S", "", "5.05/5", "5.00", "5.00", A);
    c("E 5.1 4.8 5.1 contra 5.1", "E", "t:5.1,t:4.8,t:5.1,,", "", "S", "", "5.06/5", "5.00", "5.00", R);
    // entry: average over the marks present; documents: divided by 5
    c("E só período 1", "E", "7,,,,", "", "S", "", "5/5", "7.00", "7.00", A);
    c("D só período 1", "D", "7,,,,", "", "S", "", "5/5", "1.40", "1.40", R);
    c("E sem notas", "E", ",,,,", "", "S", "", "5/5", "0.00", "0.00", R);
    c("E média arredonda metade para cima", "E", "6,7,8.5,,", "", "N", "", "5/5", "7.17", "7.17", "");
    // final exam present, 0, absent, below the average
    c("E prova final decide", "E", "4,4,,,", "6", "S", "", "7/5", "4.00", "6.00", A);
    c("E prova final 0", "E", "8,8,,,", "0", "S", "", "5/5", "8.00", "8.00", R);
    c("E prova final ausente", "E", "3,3,,,", "", "S", "", "5/5", "3.00", "3.00", R);
    c("E prova final abaixo da média reprovada", "E", "4,4,,,", "3", "S", "", "5/5", "4.00", "3.00", R);
    c("E prova final abaixo da média aprovada", "E", "6,6,,,", "4", "S", "", "5/5", "6.00", "6.00", R);
    c("E prova final em float 4.95", "E", "3,,,,", "f:4.95", "S", "", "5/5", "3.00", "4.95", A);
    c("E nota em float 4.95", "E", "f:4.95,,,,", "", "S", "", "5/5", "4.95", "4.95", A);
    c("D prova final maior que a média", "D", "5,5,5,,", "4", "S", "", "5/5", "3.00", "4.00", R);
    c("D prova final menor que a média", "D", "5,5,5,,", "2", "S", "", "5/5", "3.00", "3.00", R);
    c("D prova final aprova", "D", "5,5,5,,", "6", "S", "", "5/5", "3.00", "6.00", A);
    c("D prova final 0", "D", "6,6,6,6,6", "0", "S", "", "5/5", "6.00", "6.00", A);
    c("D prova final abaixo de P conta", "D", "5,5,5,,", "4.5", "S", "", "4/6", "3.00", "4.50", A);
    c("D prova final em float 4.95", "D", "5,5,5,,", "f:4.95", "S", "", "5/5", "3.00", "4.95", A);
    // subjects that do not fail students, and subjects missing from the register
    c("E não reprova abaixo", "E", "3,,,,", "", "N", "", "5/5", "3.00", "3.00", R);
    c("E não reprova acima", "E", "6,,,,", "", "N", "", "5/5", "6.00", "6.00", "");
    c("D não reprova abaixo", "D", "3,3,3,3,3", "", "N", "", "5/5", "3.00", "3.00", "");
    c("E fora do cadastro", "E", "3,,,,", "", "", "", "5/5", "3.00", "3.00", "");
    c("E fora do cadastro com prova final", "E", "3,,,,", "6", "", "", "5/5", "3.00", "3.00", A);
    c("D fora do cadastro", "D", "3,3,3,3,3", "6", "", "", "5/5", "3.00", "3.00", "");
    // council decisions override the marks
    c("E conselho reprovado", "E", "3,,,,", "", "S", "4.5", "5/5", "3.00", "4.50", C);
    c("E conselho aprovado", "E", "8,,,,", "2", "S", "6", "5/5", "8.00", "6.00", C);
    c("E conselho não reprova", "E", "8,,,,", "", "N", "7", "5/5", "8.00", "7.00", C);
    c("E conselho fora do cadastro", "E", "8,,,,", "", "", "7", "5/5", "8.00", "7.00", C);
    c("E conselho sem nota", "E", "8,,,,", "", "S", "null", "5/5", "8.00", "0.00", C);
    c("D conselho", "D", "5,5,5,,", "4", "S", "5.5", "5/5", "3.00", "5.50", C);
    c("D conselho não reprova", "D", "5,5,5,,", "", "N", "5.5", "5/5", "3.00", "5.50", C);
    c("D conselho fora do cadastro", "D", "5,5,5,,", "", "", "5.5", "5/5", "3.00", "3.00", "");
    c("DS conselho fora do cadastro", "DS", "5,5,5,,", "", "", "5.5", "5/5", "3.00", "5.50", C);
    return casos;
}
