/*
 * Checks the free functions of RegrasQuadro on values built in memory, with no window or database.
 * Rows of class loads are written as compact strings, which cargas turns into lists and texto
 * turns back, so that one string comparison covers both the contents and the order of a result.
 * Where a test has a slot of the same name ending in _data, that slot fills a table and the test
 * reads one row of it per run by column name, so names and types must agree on both sides. The
 * slots share no state and can run in any order.
 */
#include "RegrasQuadro.h"

#include <QtTest/QTest>

using namespace RegrasQuadro;

namespace {

// "turma:professor:disciplina:turno:naulas" separated by ";" (naulas "-" for none).
QList<LinhaCarga> cargas(const QString &texto)
{
    // A sixth field, auladupla, may follow naulas. Fields left out at the end read as empty
    // strings, because value() returns a default beyond the end of the list.
    QList<LinhaCarga> r;
    for (const QString &l : texto.split(u';', Qt::SkipEmptyParts)) {
        // Empty fields are kept here, unlike the empty rows above, so that a blank in the middle
        // does not shift the later fields to the left.
        const QStringList c = l.split(u':');
        LinhaCarga x;
        x.turma = c.value(0);
        x.professor = c.value(1);
        x.disciplina = c.value(2);
        x.turno = c.value(3);
        // "-" leaves naulas without a value, which is distinct from a load of zero. A missing
        // fifth field is not "-" and reads as 0.
        if (c.value(4) != u"-")
            x.naulas = c.value(4).toInt();
        x.auladupla = c.value(5);
        r << x;
    }
    return r;
}

// The inverse of cargas for the first five fields, in list order and without sorting. auladupla is
// left out, so a test that cares about it must check it separately.
QString texto(const QList<LinhaCarga> &linhas)
{
    QStringList r;
    for (const LinhaCarga &l : linhas)
        r << QStringList{l.turma, l.professor, l.disciplina, l.turno,
                         l.naulas ? QString::number(*l.naulas) : QStringLiteral("-")}
                 .join(u':');
    return r.join(u';');
}

} // namespace

// Qt Test finds the tests through the private slots, and calls a slot ending in _data before its
// namesake instead of running it as a test. A new test therefore has to be declared here, and a
// renamed one needs its _data slot renamed with it.
class TesteRegrasQuadro : public QObject
{
    Q_OBJECT
private slots:
    void paleta();
    void botoes_data();
    void botoes();
    void plano_data();
    void plano();
    void cargaDigitada_data();
    void cargaDigitada();
    void duplicacao_data();
    void duplicacao();
    void escolhaDaDuplicacao();
    void montagemPelaGrade();
    void mensagens();
    void quadroProfessor_data();
    void quadroProfessor();
    void folgasNoQuadro_data();
    void folgasNoQuadro();
    void celulaTurno_data();
    void celulaTurno();
    void tituloTurno();
};

void TesteRegrasQuadro::paleta()
{
    // fifteen rows of one class and shift, one of another shift, one of a letter in lower case
    QList<LinhaCarga> l;
    // Built from 15 down to 1, so the ascending order checked below has to come from ordena. The
    // number is padded to six digits: 15 gives "000015".
    for (int i = 15; i >= 1; --i)
        l << cargas(QStringLiteral("000001:%1:000001:M:2").arg(i, 6, 10, QChar(u'0'))).first();
    // Teacher 000000 sorts before 000001, so if the filter let one of these rows through, it would
    // take a place among the fourteen and upset the codes compared below.
    l << cargas(QStringLiteral("000001:000000:000001:T:2;000001:000000:000002:m:2;000002:000000:000001:M:2"));
    ordena(l);
    // The result holds positions in l, not rows, so it is good only while l is neither reordered
    // nor changed.
    const QList<qsizetype> p = linhasDaPaleta(l, QStringLiteral("000001"), QStringLiteral("M"));
    QCOMPARE(p.size(), 14);
    // in the order of the teachers' codes; the fifteenth is not offered
    for (int k = 0; k < 14; ++k)
        QCOMPARE(l.at(p.at(k)).professor, QStringLiteral("%1").arg(k + 1, 6, 10, QChar(u'0')));
    // One row, not two: the row with "m" is in neither palette, as shift letters are compared with
    // their case.
    QCOMPARE(linhasDaPaleta(l, QStringLiteral("000001"), QStringLiteral("T")).size(), 1);
    QVERIFY(linhasDaPaleta(l, QStringLiteral("000001"), QStringLiteral("N")).isEmpty());
}

// The expected string has ten letters because there are ten buttons. The load decides how many are
// visible and the lessons placed how many of those turn red, from the left: load 3 with 2 placed
// gives "vvp" and seven hidden. Both counts are capped, so a load of 12 fills just the ten, and 4
// placed on a load of 2 redden two.
void TesteRegrasQuadro::botoes_data()
{
    QTest::addColumn<int>("naulas"); // -1: none
    QTest::addColumn<int>("alocadas");
    QTest::addColumn<QString>("esperado"); // one letter per button: "." hidden, "p" black, "v" red
    QTest::newRow("nenhuma alocada") << 3 << 0 << "ppp.......";
    QTest::newRow("duas de três") << 3 << 2 << "vvp.......";
    QTest::newRow("carga de doze") << 12 << 10 << "vvvvvvvvvv";
    QTest::newRow("mais alocadas que a carga") << 2 << 4 << "vv........";
    QTest::newRow("carga zero") << 0 << 0 << "..........";
    QTest::newRow("sem carga") << -1 << 0 << "..........";
}

void TesteRegrasQuadro::botoes()
{
    QFETCH(int, naulas);
    QFETCH(int, alocadas);
    QFETCH(QString, esperado);
    QString obtido;
    // The table has int columns, so a negative load stands for no value and is turned into nullopt
    // here.
    for (const BotaoPaleta &b : botoesPaleta(naulas < 0 ? std::nullopt : std::optional<int>(naulas), alocadas))
        obtido += !b.visivel ? u'.' : b.vermelho ? u'v' : u'p';
    QCOMPARE(obtido, esperado);
}

void TesteRegrasQuadro::plano_data()
{
    QTest::addColumn<QString>("marcadas");
    QTest::addColumn<QString>("folgas"); // five letters, Monday to Friday
    QTest::addColumn<QString>("passos"); // cells, and "F<weekday>" for a weekday refused
    QTest::newRow("em ordem de célula") << "65,22,21,34"
                                        << "NNNNN"
                                        << "21,22,34,65";
    // Two cells are marked on the Monday off, 21 and 24, yet a single F2 comes out: a day is
    // refused once, however many of its cells are marked.
    QTest::newRow("folga na segunda marcada") << "21,24,31"
                                              << "SNNNN"
                                              << "F2,31";
    QTest::newRow("folga sem marca no dia") << "31,32"
                                            << "SNNNN"
                                            << "31,32";
    // The refusals take their day's place in the sequence instead of being gathered at one end:
    // Monday F2, Tuesday 33, Wednesday 45, Friday F6.
    QTest::newRow("duas folgas, na ordem dos dias") << "21,22,61,45,33"
                                                    << "SNNNS"
                                                    << "F2,33,45,F6";
    // Days off alone produce no step; a refusal needs at least one marked cell on that day.
    QTest::newRow("nada marcado") << ""
                                  << "SSSSS"
                                  << "";
    QTest::newRow("folga só com S") << "21"
                                    << "sNNNN"
                                    << "21";
}

void TesteRegrasQuadro::plano()
{
    QFETCH(QString, marcadas);
    QFETCH(QString, folgas);
    QFETCH(QString, passos);
    const QStringList m = marcadas.split(u',', Qt::SkipEmptyParts);
    std::array<QString, 5> flags;
    // Index 0 is Monday, which is weekday 2 in the cell codes. The string must have five letters,
    // as at() does not allow an index past the end.
    for (int i = 0; i < 5; ++i)
        flags[i] = folgas.at(i);
    QStringList obtidos;
    // The namespace is spelled out because the local string folgas hides the function of that
    // name. The marked cells go in as a QSet, which has no order, so the order of the steps is the
    // work of planeja.
    for (const PassoColocacao &p : planeja(QSet<QString>(m.begin(), m.end()), RegrasQuadro::folgas(flags)))
        obtidos << (p.diaDeFolga ? QStringLiteral("F%1").arg(p.diaDeFolga) : p.celula);
    QCOMPARE(obtidos.join(u','), passos);
}

// Accepted are blank text and whole numbers from 0 to 25, written in digits alone with blanks
// allowed around them. 25 is five days of five periods.
void TesteRegrasQuadro::cargaDigitada_data()
{
    QTest::addColumn<QString>("texto");
    QTest::addColumn<bool>("valida");
    QTest::addColumn<int>("naulas"); // -1: empty
    QTest::newRow("vazio") << "" << true << -1;
    QTest::newRow("brancos") << "  " << true << -1;
    QTest::newRow("zero") << "0" << true << 0;
    QTest::newRow("com brancos") << " 7 " << true << 7;
    QTest::newRow("a semana") << "25" << true << 25;
    QTest::newRow("além da semana") << "26" << false << -1;
    QTest::newRow("negativo") << "-1" << false << -1;
    QTest::newRow("fração") << "2.5" << false << -1;
    QTest::newRow("vírgula") << "2,0" << false << -1;
    QTest::newRow("letras") << "dois" << false << -1;
    QTest::newRow("sinal") << "+3" << false << -1;
    // Too large for a 32-bit int, so it must be refused and not wrap round to some smaller number.
    QTest::newRow("enorme") << "99999999999" << false << -1;
}

void TesteRegrasQuadro::cargaDigitada()
{
    QFETCH(QString, texto);
    QFETCH(bool, valida);
    QFETCH(int, naulas);
    const CargaDigitada c = leCargaDigitada(texto);
    QCOMPARE(c.valida, valida);
    // Blank text and refused text both come without a number and compare as -1; valida is what
    // tells them apart.
    QCOMPARE(c.naulas.value_or(-1), naulas);
}

// A copied row keeps teacher, subject and load but takes the destination's class and letter. A row
// counts as already there when class, teacher, subject and shift all match, and novas is the
// number of rows added.
void TesteRegrasQuadro::duplicacao_data()
{
    QTest::addColumn<QString>("antes");
    QTest::addColumn<QString>("depois");
    QTest::addColumn<int>("novas");
    // source 000001, destination 000002 of letter N
    QTest::newRow("cada linha da matriz, qualquer turno")
        << "000001:P1:D1:M:3;000001:P2:D2:T:2;000003:P1:D1:M:4"
        << "000001:P1:D1:M:3;000001:P2:D2:T:2;000002:P1:D1:N:3;000002:P2:D2:N:2;000003:P1:D1:M:4" << 2;
    // Both source rows would become 000002:P1:D1:N. The M row comes first in the sorted list, so
    // its load of 3 is kept and the 5 is dropped.
    QTest::newRow("mesmo professor e disciplina em dois turnos: o primeiro")
        << "000001:P1:D1:M:3;000001:P1:D1:T:5"
        << "000001:P1:D1:M:3;000001:P1:D1:T:5;000002:P1:D1:N:3" << 1;
    QTest::newRow("linha que o destino já tem fica como está") << "000001:P1:D1:M:3;000002:P1:D1:N:1"
                                                               << "000001:P1:D1:M:3;000002:P1:D1:N:1" << 0;
    QTest::newRow("linha do destino em outro turno não conta")
        << "000001:P1:D1:M:3;000002:P1:D1:M:1"
        << "000001:P1:D1:M:3;000002:P1:D1:M:1;000002:P1:D1:N:3" << 1;
    QTest::newRow("matriz sem linhas") << "000003:P1:D1:M:3"
                                       << "000003:P1:D1:M:3" << 0;
}

void TesteRegrasQuadro::duplicacao()
{
    QFETCH(QString, antes);
    QFETCH(QString, depois);
    QFETCH(int, novas);
    QList<LinhaCarga> l = cargas(antes);
    // Sorting comes first because duplicates in the source are settled by list order.
    ordena(l);
    QCOMPARE(duplica(l, QStringLiteral("000001"), QStringLiteral("000002"), QStringLiteral("N")), novas);
    // duplica changes the list in place and leaves it sorted: in the first case the new rows of
    // 000002 stand before the row of 000003 and not at the end.
    QCOMPARE(texto(l), depois);
}

void TesteRegrasQuadro::escolhaDaDuplicacao()
{
    const QString a = QStringLiteral("000001"), b = QStringLiteral("000002");
    QCOMPARE(escolhaDuplicacao(a, b), EscolhaDuplicacao::Permitida);
    QCOMPARE(escolhaDuplicacao(a, a), EscolhaDuplicacao::MesmaTurma);
    // Two empty choices are equal, so they give the same-class answer and not the incomplete one,
    // which needs exactly one side empty.
    QCOMPARE(escolhaDuplicacao({}, {}), EscolhaDuplicacao::MesmaTurma);
    QCOMPARE(escolhaDuplicacao(a, {}), EscolhaDuplicacao::Incompleta);
    QCOMPARE(escolhaDuplicacao({}, b), EscolhaDuplicacao::Incompleta);
}

void TesteRegrasQuadro::montagemPelaGrade()
{
    QList<LinhaCarga> l = cargas(QStringLiteral("000001:P2:D2:M:4"));
    const QList<DisciplinaDaGrade> grade{{QStringLiteral("000001"), QStringLiteral("D1"), QStringLiteral("P1")},
                                         {QStringLiteral("000001"), QStringLiteral("D2"), QStringLiteral("P2")},
                                         {QStringLiteral("000001"), QStringLiteral("D3"), QString()}};
    // a subject without a teacher gets no row; an existing row keeps its load; new rows have none
    QCOMPARE(montaPelaGrade(l, grade, QStringLiteral("M")), 1);
    // The new row for P1 stands before the existing P2 row, so the list is in order again after
    // the call. The "-" shows that its load has no value, not zero.
    QCOMPARE(texto(l), QStringLiteral("000001:P1:D1:M:-;000001:P2:D2:M:4"));
    QVERIFY(l.first().auladupla.isEmpty());
    // Running it again adds nothing, since D1 and D2 now both have their rows under M.
    QCOMPARE(montaPelaGrade(l, grade, QStringLiteral("M")), 0);
    // under another letter the rows are new
    QCOMPARE(montaPelaGrade(l, grade, QStringLiteral("T")), 2);
    QCOMPARE(turnoOuManha(std::nullopt), QStringLiteral("M"));
    // Only a missing value falls back to morning; an empty letter is kept as it is.
    QCOMPARE(turnoOuManha(QString()), QString());
    QCOMPARE(turnoOuManha(QStringLiteral("T")), QStringLiteral("T"));
}

void TesteRegrasQuadro::mensagens()
{
    QCOMPARE(mensagemCargaMaxima(QStringLiteral("MATEMÁTICA")),
             QStringLiteral("Alocação máxima para a disciplina MATEMÁTICA na turma"));
    // The weekday number is the first digit of a cell code, so Monday is 2 and Friday 6.
    QCOMPARE(mensagemFolga(2), QStringLiteral("Professor com folga na segunda-feira!"));
    QCOMPARE(mensagemFolga(3), QStringLiteral("Professor com folga na terça-feira!"));
    QCOMPARE(mensagemFolga(6), QStringLiteral("Professor com folga na sexta-feira!"));
    QCOMPARE(mensagemChoque(QStringLiteral("2 ANO B")), QStringLiteral("Professor alocado na turma 2 ANO B"));
}

// The index is 15 x (weekday - 2) + 5 x shift + (period - 1), with shift 0 for M, 1 for T and 2
// for N. Cell 65 at night gives 60 + 10 + 4 = 74, the last of 75 places. Anything without a place
// gives -1.
void TesteRegrasQuadro::quadroProfessor_data()
{
    QTest::addColumn<QString>("turno");
    QTest::addColumn<QString>("celula");
    QTest::addColumn<int>("indice");
    // weekday, then morning / afternoon / night, then period
    QTest::newRow("segunda manhã 1º") << "M"
                                      << "21" << 0;
    QTest::newRow("segunda manhã 5º") << "M"
                                      << "25" << 4;
    QTest::newRow("segunda tarde 1º") << "T"
                                      << "21" << 5;
    QTest::newRow("segunda noite 3º") << "N"
                                      << "23" << 12;
    QTest::newRow("terça manhã 1º") << "M"
                                    << "31" << 15;
    QTest::newRow("sexta noite 5º") << "N"
                                    << "65" << 74;
    QTest::newRow("integral não tem linha") << "I"
                                            << "21" << -1;
    QTest::newRow("sem letra") << ""
                               << "21" << -1;
    QTest::newRow("letra minúscula") << "m"
                                     << "21" << -1;
    QTest::newRow("sábado") << "M"
                            << "71" << -1;
    QTest::newRow("sexto tempo") << "M"
                                 << "26" << -1;
    // The first two digits alone would be a valid cell; the length of the code is checked as well.
    QTest::newRow("código de três") << "M"
                                    << "211" << -1;
}

void TesteRegrasQuadro::quadroProfessor()
{
    QFETCH(QString, turno);
    QFETCH(QString, celula);
    QFETCH(int, indice);
    QCOMPARE(indiceQuadroProfessor(turno, celula), indice);
}

void TesteRegrasQuadro::folgasNoQuadro_data()
{
    QTest::addColumn<QString>("celulas"); // "cell:teacher" separated by ","
    QTest::addColumn<QString>("marcas");  // cells marked, in cell order
    // P1 has Monday off, P2 Friday and Wednesday; P3 none; PX is not among the year's teachers
    QTest::newRow("professor de folga no dia") << "21:P1,22:P1,31:P1"
                                               << "21,22";
    // A day off belongs to its own teacher: 65 is on Friday, which P2 has off, but it is held by
    // P1, who is off on Monday.
    QTest::newRow("cada professor, o seu dia") << "21:P2,41:P2,61:P2,65:P1"
                                               << "41,61";
    QTest::newRow("célula livre nunca") << "21:,61:"
                                        << "";
    QTest::newRow("professor fora da lista") << "21:PX,61:PX"
                                             << "";
    QTest::newRow("sem folga") << "21:P3,61:P3"
                               << "";
    // The second code starts with Monday's digit and P1 has Monday off, yet without a period it
    // names no cell and is not marked.
    QTest::newRow("código fora da semana") << "71:P1,2:P1"
                                           << "";
}

void TesteRegrasQuadro::folgasNoQuadro()
{
    QFETCH(QString, celulas);
    QFETCH(QString, marcas);
    // The five flags run from Monday to Friday, so P2's third and fifth are Wednesday and Friday.
    // PX is left out on purpose: a teacher missing from the table must count as having no day off.
    const QHash<QString, Folgas> f{{QStringLiteral("P1"), Folgas{true, false, false, false, false}},
                                   {QStringLiteral("P2"), Folgas{false, false, true, false, true}},
                                   {QStringLiteral("P3"), Folgas{}}};
    QList<std::pair<QString, QString>> c;
    // A free cell is written "21:", which gives an empty teacher.
    for (const QString &x : celulas.split(u',', Qt::SkipEmptyParts))
        c << std::pair{x.section(u':', 0, 0), x.section(u':', 1)};
    QStringList obtidas = celulasEmFolga(c, f).values();
    // Sorted so that the comparison does not depend on the order in which values() returns the
    // cells.
    obtidas.sort();
    QCOMPARE(obtidas.join(u','), marcas);
}

void TesteRegrasQuadro::celulaTurno_data()
{
    QTest::addColumn<QString>("abreviatura");
    QTest::addColumn<QString>("apelido");
    QTest::addColumn<QString>("professor");
    QTest::addColumn<QString>("texto");
    QTest::newRow("apelido") << "MAT"
                             << "Ana"
                             << "ANA LIMA"
                             << "MAT-Ana";
    QTest::newRow("abreviatura com branco") << "MAT "
                                            << "Ana"
                                            << "ANA LIMA"
                                            << "MAT-Ana";
    QTest::newRow("brancos em volta do apelido") << " HIS"
                                                 << " Bia "
                                                 << "BEATRIZ"
                                                 << "HIS-Bia";
    QTest::newRow("sem apelido: o nome") << "ART"
                                         << ""
                                         << "DAVI REIS"
                                         << "ART-DAVI REIS";
    QTest::newRow("sem apelido: 18 letras do nome") << "EDF"
                                                    << ""
                                                    << "FRANCISCO DE ASSIS PEREIRA"
                                                    << "EDF-FRANCISCO DE ASSIS";
    // The eighteenth letter is the blank after SAU, so the trimming has to come after the cut.
    QTest::newRow("18 letras terminando em branco") << "EDF"
                                                    << ""
                                                    << "JOSE DA SILVA SAU DE LIMA"
                                                    << "EDF-JOSE DA SILVA SAU";
    // The full name replaces a short name that is empty, not one made of blanks. The blanks are
    // trimmed afterwards and nothing is left behind the hyphen.
    QTest::newRow("apelido de brancos") << "MAT"
                                        << "  "
                                        << "ANA LIMA"
                                        << "MAT-";
    QTest::newRow("disciplina fora da lista") << ""
                                              << "Ana"
                                              << "ANA LIMA"
                                              << "-Ana";
    // The hyphen is written even with both sides empty, so a free cell shows "-" and not an empty
    // text.
    QTest::newRow("célula livre") << ""
                                  << ""
                                  << ""
                                  << "-";
}

void TesteRegrasQuadro::celulaTurno()
{
    QFETCH(QString, abreviatura);
    QFETCH(QString, apelido);
    QFETCH(QString, professor);
    QFETCH(QString, texto);
    // The two functions are tested as a chain: nomeCurto picks the short name or the cut full
    // name, and textoCelulaTurno joins it to the subject.
    QCOMPARE(textoCelulaTurno(abreviatura, nomeCurto(apelido, professor)), texto);
}

void TesteRegrasQuadro::tituloTurno()
{
    QStringList t;
    // The loop runs one step past each end on purpose. Items 0, 1 and 2 give morning, afternoon
    // and night; -1 and ItensTurno have no shift and give the bare title, which makes five titles.
    for (int item = -1; item <= ItensTurno; ++item)
        t << tituloQuadroTurno(letraDoItemTurno(item));
    QCOMPARE(
        t, (QStringList{"HORÁRIO DE AULAS - TURNO", "HORÁRIO DE AULAS - TURNO MANHÃ", "HORÁRIO DE AULAS - TURNO TARDE",
                        "HORÁRIO DE AULAS - TURNO NOITE", "HORÁRIO DE AULAS - TURNO"}));
    // a full-day class has no item
    QCOMPARE(tituloQuadroTurno(QStringLiteral("I")), QStringLiteral("HORÁRIO DE AULAS - TURNO"));
}

// This main creates no application object, which suffices while the tests need no widgets and no
// event loop.
QTEST_APPLESS_MAIN(TesteRegrasQuadro)
#include "tst_regrasquadro.moc"
