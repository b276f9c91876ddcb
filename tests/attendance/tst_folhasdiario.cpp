/*
 * Builds each class diary sheet from a CabecalhoDiario, then reads the items of the resulting
 * report back by id, text, page and position in millimetres. initTestCase fills one test database
 * that the later tests only read, so they don't depend on each other's order. The header tests
 * treat the six sheets alike through gerador, which turns a sheet's name into a function taking
 * only the header. The paging tests compare row after row with a generated student list, and the
 * last test writes a real PDF and checks its extracted text.
 */
#include "ApoioImpressao.h"
#include "BancoTeste.h"
#include "Conteudo.h"
#include "ControleAula.h"
#include "ControleDisciplina.h"
#include "ControleNotas.h"
#include "FolhasDiario.h"
#include "Frequencia.h"
#include "ListaImpressa.h"
#include "rDiario.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest/QTest>

using ApoioImpressao::comId;
using ApoioImpressao::porId;

// The blank sheets of the class diary: their header values by item, the month texts, the
// students they list and how the names go over pages.
class TesteFolhasDiario : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void mesImpresso_data();
    void mesImpresso();
    void alunosDaTurma();
    void cabecalhos_data();
    void cabecalhos();
    void semEscolhas();
    void controleDisciplina_data();
    void controleDisciplina();
    void chamada_data();
    void chamada();
    void pdfDaChamada();

private:
    CabecalhoDiario cabecalho() const;
    // Exists only between initTestCase and cleanupTestCase; cabecalho() reads the school from it
    // and so can't be called outside that span.
    std::unique_ptr<BancoTeste> m_banco;
};

namespace {

// n students "000001".. named so that their name order is the reverse of their codes.
QList<Diario::Aluno> alunos(int n)
{
    // Counting down gives a list already in name order: for n = 3 it is 000003 "ALUNO 997", 000002
    // "ALUNO 998", 000001 "ALUNO 999". Since codes fall while names rise, a sheet sorting by code
    // would show up. The number keeps three digits up to n = 900, so text order and number order
    // agree.
    QList<Diario::Aluno> r;
    for (int i = n; i >= 1; --i)
        r.append({QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')), QStringLiteral("ALUNO %1").arg(1000 - i)});
    return r;
}

using Gerador = std::function<std::unique_ptr<Relatorio>(const CabecalhoDiario &)>;

// The sheets' functions take different arguments; this gives them one signature. A name without a
// branch ends at the last return and yields the roll call, so a new sheet needs a branch here as
// well as an entry in Folhas.
Gerador gerador(const QString &folha)
{
    if (folha == QLatin1String("ControleAula"))
        return Diario::ControleAula;
    if (folha == QLatin1String("Conteudo"))
        return Diario::Conteudo;
    if (folha == QLatin1String("ControleNotas"))
        return Diario::ControleNotas;
    if (folha == QLatin1String("Frequencia"))
        return Diario::Frequencia;
    // ControleDisciplina returns a list of sheets. Without names it holds exactly one, so front()
    // is valid, and the report is moved out because the list dies with this expression.
    if (folha == QLatin1String("ControleDisciplina"))
        return [](const CabecalhoDiario &c) { return std::move(Diario::ControleDisciplina(c, false).front()); };
    // With an empty student list the roll call still has one page of blank rows, which is what the
    // header tests look at.
    return [](const CabecalhoDiario &c) { return Diario::rDiario(c, {}); };
}

// Drives the loops of cabecalhos_data and semEscolhas; the spelling must match the comparisons in
// gerador.
const QStringList Folhas{"ControleAula", "Conteudo", "ControleNotas", "ControleDisciplina", "Frequencia", "rDiario"};

} // namespace

void TesteFolhasDiario::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    QSqlQuery q(m_banco->db());
    // An update that matches no row still succeeds, so this relies on tempresa already having its
    // row; without one, the failure would only appear later, as a wrong school name in cabecalhos.
    QVERIFY(q.prepare(QStringLiteral("update tempresa set Empresa = 'ESCOLA MUNICIPAL AURORA', "
                                     "Cabecalho1 = 'PREFEITURA', logo = :logo, logodireita = :direita")));
    // The images are bound as values because PNG data is binary. Their proportions differ, 2 to 1
    // and 1 to 1, yet cabecalhos expects both to be printed at the same height.
    q.bindValue(QStringLiteral(":logo"), ApoioImpressao::png(60, 30));
    q.bindValue(QStringLiteral(":direita"), ApoioImpressao::png(30, 30, Qt::darkRed));
    QVERIFY(q.exec());
    // class 000001 of 2024: three students enrolled out of name order; CARLA also in 2023,
    // DANIEL in another class, EVA enrolled only in 2023
    for (const QString &sql :
         {QStringLiteral("insert into taluno (Codigo, Aluno) values ('000001', 'CARLA SOUZA'), "
                         "('000002', 'ÁLVARO LIMA'), ('000003', 'BRUNO DIAS'), ('000004', 'DANIEL REIS'), "
                         "('000005', 'EVA COSTA')"),
          QStringLiteral("insert into tmatricula1 (Codigo, Aluno, Aluno1, Turma, Ano) values "
                         "(1, '000001', 'CARLA SOUZA', '000001', 2024), (2, '000002', 'ÁLVARO LIMA', "
                         "'000001', 2024), (3, '000003', 'BRUNO DIAS', '000001', 2024), "
                         "(4, '000001', 'CARLA SOUZA', '000001', 2023), (5, '000004', 'DANIEL REIS', "
                         "'000002', 2024), (6, '000005', 'EVA COSTA', '000001', 2023)")})
        QVERIFY2(m_banco->exec(sql), qPrintable(sql));
}

void TesteFolhasDiario::cleanupTestCase() { m_banco.reset(); }

// Fills every field the sheets can print, with texts that differ from each other so that two
// swapped values can't go unnoticed.
CabecalhoDiario TesteFolhasDiario::cabecalho() const
{
    CabecalhoDiario c;
    c.escola = ListaImpressa::escola(m_banco->db());
    c.turma = QStringLiteral("5º ANO B");
    c.turno = QStringLiteral("VESPERTINO");
    c.disciplina = QStringLiteral("LÍNGUA PORTUGUESA");
    c.professor = QStringLiteral("MARIA DAS GRAÇAS");
    c.aluno = QStringLiteral("BRUNO DIAS");
    // Differs from turma on purpose: ControleNotas and Frequencia must print the student's own
    // class, the other sheets the chosen one.
    c.turmaAluno = QStringLiteral("4º ANO A");
    c.telefone = QStringLiteral("(71) 3333-4444");
    c.dataNascimento = QStringLiteral("09/03/2014");
    // The header holds the month as printed, not the list item, so the item goes through
    // mesImpresso first.
    c.mes = Diario::mesImpresso(QStringLiteral("Abril"));
    c.ano = 2024;
    return c;
}

void TesteFolhasDiario::mesImpresso_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("posicao"); // the item's position in the list
    QTest::addColumn<QString>("impresso");
    QTest::newRow("fevereiro em minúsculas") << "fevereiro" << 0 << "Fevereiro";
    QTest::newRow("com acento") << "Março" << 1 << "Março";
    QTest::newRow("dezembro") << "Dezembro" << 10 << "Dezembro";
    // The list has 12 entries: February to December at positions 0 to 10, then this one at 11,
    // which is a valid choice but prints nothing.
    QTest::newRow("mês vazio") << "Mês vazio" << 11 << "";
    // Both halves lie outside the list: January is not offered, and 12 is one past the last
    // position.
    QTest::newRow("fora da lista") << "Janeiro" << 12 << "";
    // -1 is the index a Qt combo box reports when nothing is selected.
    QTest::newRow("nenhum") << "" << -1 << "";
}

void TesteFolhasDiario::mesImpresso()
{
    QFETCH(QString, item);
    QFETCH(int, posicao);
    QFETCH(QString, impresso);
    // The two overloads, by text and by position, have to agree for every row.
    QCOMPARE(Diario::mesImpresso(item), impresso);
    QCOMPARE(Diario::mesImpresso(posicao), impresso);
    QCOMPARE(Diario::itensMeses().size(), 12);
    // The list holds this item in lower case, while the first data row expects "Fevereiro": the
    // capital comes from mesImpresso, not from the list.
    QCOMPARE(Diario::itensMeses().first(), QStringLiteral("fevereiro"));
    QCOMPARE(Diario::itensMeses().last(), QStringLiteral("Mês vazio"));
}

void TesteFolhasDiario::alunosDaTurma()
{
    const QList<Diario::Aluno> lidos = Diario::alunos(m_banco->db(), QStringLiteral("000001"), 2024);
    QStringList codigos, nomes;
    for (const auto &a : lidos) {
        codigos << a.codigo;
        nomes << a.nome;
    }
    // The order must follow the alphabet with accents: "Á" has a higher character code than any
    // unaccented capital, so a plain byte comparison would put ÁLVARO last.
    QCOMPARE(nomes, (QStringList{"ÁLVARO LIMA", "BRUNO DIAS", "CARLA SOUZA"}));
    // Each code must travel with its name; sorted by themselves the codes would be 000001, 000002,
    // 000003.
    QCOMPARE(codigos, (QStringList{"000002", "000003", "000001"}));
    QVERIFY(Diario::alunos(m_banco->db(), QStringLiteral("000003"), 2024).isEmpty());
    // CARLA and EVA: class and year are matched together, so the 2024 enrolments of the same class
    // stay out.
    QCOMPARE(Diario::alunos(m_banco->db(), QStringLiteral("000001"), 2023).size(), 2);
    // a turma code that would change the statement if spliced into it finds nothing
    QVERIFY(Diario::alunos(m_banco->db(), QStringLiteral("x' or '1'='1"), 2024).isEmpty());
    // a read that fails (a database without the tables) gives no students
    BancoTeste semTabelas(false);
    QVERIFY(Diario::alunos(semTabelas.db(), QStringLiteral("000001"), 2024).isEmpty());
}

void TesteFolhasDiario::cabecalhos_data()
{
    QTest::addColumn<QString>("folha");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("texto");
    // Here the ppLabel ids carry values from cabecalho(), some behind a caption, and the lb ids
    // carry captions fixed in the sheet. Months count from February, so lbMes1 is "FEV", lbMes2
    // "MARÇO" and lbMes11 "DEZ".
    const struct
    {
        const char *folha, *id, *texto;
    } casos[] = {
        {"ControleAula", "lbTitulo", "DIÁRIO DE FREQUÊNCIA"},
        {"ControleAula", "ppLabel19", "5º ANO B"},
        {"ControleAula", "ppLabel22", "ANO LETIVO: 2024"},
        {"ControleAula", "ppLabel21", "TURNO: VESPERTINO"},
        {"ControleAula", "ppLabel225", "2024"},
        {"ControleAula", "lbControle", "CONTROLE DE AULAS"},
        {"ControleAula", "lbMes1", "FEV"},
        {"ControleAula", "lbMes11", "DEZ"},
        {"Conteudo", "lbTitulo", "CONTEÚDO PROGRAMÁTICO"},
        {"Conteudo", "ppLabel23", "5º ANO B"},
        {"Conteudo", "ppLabel44", "VESPERTINO"},
        {"Conteudo", "ppLabel42", "LÍNGUA PORTUGUESA"},
        {"Conteudo", "ppLabel43", "MARIA DAS GRAÇAS"},
        {"Conteudo", "ppLabel223", "2024"},
        {"Conteudo", "ppLabel46", "Abril"},
        {"ControleNotas", "lbTitulo", "CONTROLE DE NOTAS"},
        {"ControleNotas", "ppLabel155", "BRUNO DIAS"},
        {"ControleNotas", "ppLabel161", "(71) 3333-4444"},
        {"ControleNotas", "ppLabel159", "09/03/2014"},
        {"ControleNotas", "ppLabel157", "4º ANO A"},
        {"ControleNotas", "ppLabel228", "2024"},
        {"ControleNotas", "lbTrimestre4", "4º TRIMESTRE"},
        {"ControleNotas", "lbAEX_1", "AEX"},
        {"ControleNotas", "lbRU_4", "RU"},
        {"ControleNotas", "lbMedia", "MÉDIA"},
        {"ControleNotas", "lbObservacoes", "Observações:"},
        {"ControleDisciplina", "ppLabel187", "LÍNGUA PORTUGUESA"},
        {"ControleDisciplina", "ppLabel190", "5º ANO B"},
        {"ControleDisciplina", "ppLabel188", "VESPERTINO"},
        {"ControleDisciplina", "ppLabel219", "2024"},
        {"ControleDisciplina", "lbPrimeira", "ALUNO"},
        {"Frequencia", "lbTitulo", "FREQUÊNCIA"},
        {"Frequencia", "ppLabel52", "BRUNO DIAS"},
        {"Frequencia", "ppLabel152", "4º ANO A"},
        {"Frequencia", "ppLabel221", "2024"},
        {"Frequencia", "lbMes2", "MARÇO"},
        {"Frequencia", "lbDia31", "31"},
        {"Frequencia", "lbAula11_5", "5º"},
        {"rDiario", "lbTitulo", "FICHA DE CHAMADA"},
        {"rDiario", "ppLabel232", "5º ANO B"},
        {"rDiario", "ppLabel235", "VESPERTINO"},
        {"rDiario", "ppLabel230", "LÍNGUA PORTUGUESA"},
        {"rDiario", "ppLabel238", "MARIA DAS GRAÇAS"},
        {"rDiario", "ppLabel237", "2024"},
        {"rDiario", "ppLabel244", "Abril"},
        {"rDiario", "lbDia31", "31"},
        {"rDiario", "lbObservacoes", "OBSERVAÇÕES"},
    };
    // The row name joins sheet and id because ids such as lbTitulo and lbDia31 occur on several
    // sheets.
    for (const auto &k : casos)
        QTest::addRow("%s %s", k.folha, k.id) << k.folha << k.id << QString::fromUtf8(k.texto);
    // every sheet prints the school's name and both logos
    for (const QString &f : Folhas)
        QTest::addRow("%s Empresa", qPrintable(f)) << f << "Empresa"
                                                   << "ESCOLA MUNICIPAL AURORA";
}

void TesteFolhasDiario::cabecalhos()
{
    QFETCH(QString, folha);
    QFETCH(QString, id);
    QFETCH(QString, texto);
    auto r = gerador(folha)(cabecalho());
    const auto itens = r->itens();
    // One page for each of the six sheets, since gerador passes no students.
    QCOMPARE(r->paginas(), 1);
    // porId collects the texts under each id, so comparing with a list of one checks the text and
    // also that the item is printed only once.
    QCOMPARE(porId(itens).value(id), QStringList{texto});
    // the school's logos in the top corners, smaller on the sheets of many rows; the other
    // lines of the school header are not printed
    const bool menores = folha == QLatin1String("ControleDisciplina") || folha == QLatin1String("rDiario");
    const auto logo = comId(itens, QStringLiteral("logo")), direita = comId(itens, QStringLiteral("logodireita"));
    // The sizes are checked before the [0] accesses below: a failed QCOMPARE leaves the test, so
    // an empty list is never indexed.
    QCOMPARE(logo.size(), 1);
    QCOMPARE(direita.size(), 1);
    QCOMPARE(logo[0].mm.height(), menores ? 14.0 : 20.0);
    QCOMPARE(direita[0].mm.height(), logo[0].mm.height());
    QVERIFY(logo[0].mm.left() < direita[0].mm.left());
    QVERIFY(!porId(itens).contains(QStringLiteral("Cabecalho1")));
}

// Nothing chosen: every header value empty but the year; the fixed captions still printed.
void TesteFolhasDiario::semEscolhas()
{
    // The school is left unset too, hence no logo item in the loop below but an Empresa item with
    // empty text.
    CabecalhoDiario c;
    c.ano = 2024;
    // Each entry is an id, then "=" and the expected text; without "=" the item must be there with
    // empty text. Captions joined to a value remain, as in "TURNO: " with its trailing space. The
    // row ids, such as a35 and aluno37, show that blank rows are still laid out.
    const QHash<QString, QStringList> valores{
        {"ControleAula", {"ppLabel19", "ppLabel21=TURNO: ", "ppLabel22=ANO LETIVO: 2024", "ppLabel225=2024"}},
        {"Conteudo", {"ppLabel23", "ppLabel44", "ppLabel42", "ppLabel43", "ppLabel46", "ppLabel223=2024"}},
        {"ControleNotas", {"ppLabel155", "ppLabel161", "ppLabel159", "ppLabel157", "ppLabel228=2024"}},
        {"ControleDisciplina", {"ppLabel187", "ppLabel190", "ppLabel188", "ppLabel219=2024", "a1", "a35"}},
        {"Frequencia", {"ppLabel52", "ppLabel152", "ppLabel221=2024"}},
        {"rDiario",
         {"ppLabel232", "ppLabel235", "ppLabel230", "ppLabel238", "ppLabel244", "ppLabel237=2024", "codigo1",
          "aluno37"}},
    };
    for (const QString &folha : Folhas) {
        const auto itens = porId(gerador(folha)(c)->itens());
        QVERIFY2(!itens.contains(QStringLiteral("logo")), qPrintable(folha));
        QCOMPARE(itens.value(QStringLiteral("Empresa")), QStringList{QString()});
        for (const QString &v : valores.value(folha)) {
            // Only the first "=" separates: "ppLabel22=ANO LETIVO: 2024" gives the id and "ANO
            // LETIVO: 2024", while "ppLabel19" gives the id and an empty text.
            const QString id = v.section(u'=', 0, 0), esperado = v.section(u'=', 1);
            // A list holding one empty string is not the same as an empty list: a missing item
            // gives the latter and fails here.
            QVERIFY2(itens.value(id) == QStringList{esperado},
                     qPrintable(folha + u' ' + id + u'=' + itens.value(id).join(u'|')));
        }
    }
}

void TesteFolhasDiario::controleDisciplina_data()
{
    QTest::addColumn<bool>("comNomes");
    QTest::addColumn<int>("alunos");
    // One number per expected sheet, the names on it: {0} is a single sheet without names, an
    // empty list is no sheet at all.
    QTest::addColumn<QList<int>>("nomesPorFolha");
    // The 40 students are passed all the same, to show that the list is ignored when names are not
    // asked for.
    QTest::newRow("sem nomes") << false << 40 << QList<int>{0};
    QTest::newRow("35 nomes: uma folha cheia") << true << 35 << QList<int>{35};
    QTest::newRow("36 nomes: a segunda com um") << true << 36 << QList<int>{35, 1};
    QTest::newRow("70 nomes: duas cheias") << true << 70 << QList<int>{35, 35};
    QTest::newRow("71 nomes") << true << 71 << QList<int>{35, 35, 1};
    // Differs from the roll call, which prints one blank page for an empty list.
    QTest::newRow("nenhum aluno: nada impresso") << true << 0 << QList<int>{};
}

void TesteFolhasDiario::controleDisciplina()
{
    QFETCH(bool, comNomes);
    QFETCH(int, alunos);
    QFETCH(QList<int>, nomesPorFolha);
    // The leading :: is needed because the fetched number alunos hides the function of that name.
    const QList<Diario::Aluno> lista = ::alunos(alunos);
    const auto folhas = Diario::ControleDisciplina(cabecalho(), comNomes, lista);
    // Checked before the loop so that indexing nomesPorFolha by sheet stays in range.
    QCOMPARE(int(folhas.size()), nomesPorFolha.size());
    // Index in lista of the current sheet's first name. With 36 students the second sheet starts
    // at 35, so its row 1 must show lista[35], the last one.
    int proximo = 0;
    for (size_t f = 0; f < folhas.size(); ++f) {
        const auto itens = folhas[f]->itens();
        // Every sheet is a report of its own with one page, unlike the roll call, a single report
        // that runs over several pages.
        QCOMPARE(folhas[f]->paginas(), 1);
        const auto porNome = porId(itens);
        QCOMPARE(porNome.value(QStringLiteral("ppLabel187")), QStringList{"LÍNGUA PORTUGUESA"});
        // The rows stop at 35 even when more names follow; those belong to the next sheet.
        QVERIFY(!porNome.contains(QStringLiteral("a36")));
        for (int k = 1; k <= Diario::NomesPorFolha; ++k) {
            const int n = nomesPorFolha[int(f)];
            // The test on k comes before the indexing and keeps it within lista on a partly filled
            // sheet, where the remaining rows must be present but empty.
            const QString esperado = k <= n ? lista[proximo + k - 1].nome : QString();
            QCOMPARE(porNome.value(QStringLiteral("a%1").arg(k)), QStringList{esperado});
        }
        proximo += nomesPorFolha[int(f)];
    }
    // Also checks the data row itself: its counts must add up to the students given, or to 0
    // without names.
    QCOMPARE(proximo, comNomes ? alunos : 0);
}

void TesteFolhasDiario::chamada_data()
{
    QTest::addColumn<int>("alunos");
    // Students divided by 37 and rounded up, with a minimum of one page: 37 gives 1, 38 gives 2,
    // and 75 gives 3 (37 + 37 + 1).
    QTest::addColumn<int>("paginas");
    QTest::newRow("12 alunos") << 12 << 1;
    QTest::newRow("37 alunos: uma página cheia") << 37 << 1;
    QTest::newRow("38 alunos") << 38 << 2;
    QTest::newRow("40 alunos") << 40 << 2;
    QTest::newRow("75 alunos") << 75 << 3;
    QTest::newRow("sem alunos: linhas vazias") << 0 << 1;
}

void TesteFolhasDiario::chamada()
{
    QFETCH(int, alunos);
    QFETCH(int, paginas);
    const QList<Diario::Aluno> lista = ::alunos(alunos);
    auto r = Diario::rDiario(cabecalho(), lista);
    const auto itens = r->itens();
    QCOMPARE(r->paginas(), paginas);
    for (int p = 1; p <= paginas; ++p) {
        // each page: the whole heading and exactly 37 rows, filled in name order
        QHash<QString, QString> daPagina;
        int naPagina = 0;
        for (const auto &d : itens)
            if (d.pagina == p) {
                ++naPagina;
                // An id may occur only once on a page; otherwise the insert below would overwrite
                // the earlier text and hide a doubled row.
                QVERIFY2(!daPagina.contains(d.id), qPrintable(d.id));
                daPagina.insert(d.id, d.texto);
            }
        QVERIFY(naPagina > 0);
        QCOMPARE(daPagina.value(QStringLiteral("ppLabel232")), QStringLiteral("5º ANO B"));
        QCOMPARE(daPagina.value(QStringLiteral("lbTitulo")), QStringLiteral("FICHA DE CHAMADA"));
        // Row ids start again at 1 on each page, so the 38th student is aluno1 of page 2 and not
        // aluno38.
        QVERIFY(!daPagina.contains(QStringLiteral("aluno38")));
        for (int k = 1; k <= Diario::LinhasChamada; ++k) {
            // Page 2, row 1 gives (2 - 1) * 37 + 1 - 1 = 37, the index of the 38th student.
            const int i = (p - 1) * Diario::LinhasChamada + k - 1;
            // value() returns an empty student past the end of the list, so with 38 students rows
            // 2 to 37 of page 2 are expected blank.
            const Diario::Aluno a = lista.value(i);
            // Looked up separately because value() gives an empty text for a missing id too, and a
            // lost blank row would pass the comparisons below.
            QVERIFY(daPagina.contains(QStringLiteral("aluno%1").arg(k)));
            QCOMPARE(daPagina.value(QStringLiteral("aluno%1").arg(k)), a.nome);
            QCOMPARE(daPagina.value(QStringLiteral("codigo%1").arg(k)), a.codigo);
        }
    }
    // no name dropped, none twice
    QStringList nomes;
    for (const auto &d : itens)
        if (d.id.startsWith(QLatin1String("aluno")) && !d.texto.isEmpty())
            nomes << d.texto;
    // Counted over the whole report, without regard to pages, so a student lost or repeated at a
    // page break shows up here.
    QCOMPARE(nomes.size(), alunos);
    for (const auto &a : lista)
        QCOMPARE(nomes.count(a.nome), 1);
}

// The roll call of the fixture's class as a person reads the PDF: the heading and the students
// by name with their codes.
void TesteFolhasDiario::pdfDaChamada()
{
    // Removes the folder and the PDF in it when the test ends, whether it passes or not.
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("chamada.pdf"));
    CabecalhoDiario c = cabecalho();
    // Replaces the "Abril" of cabecalho() with the item stored in lower case, which has to reach
    // the paper as "Fevereiro".
    c.mes = Diario::mesImpresso(QStringLiteral("fevereiro"));
    QVERIFY(Diario::rDiario(c, Diario::alunos(m_banco->db(), QStringLiteral("000001"), 2024))->pdf(arquivo));
    const QStringList paginas = ApoioImpressao::paginasPdf(arquivo);
    QCOMPARE(paginas.size(), 1);
    // Turns line breaks and runs of spaces into single spaces, so that one expected string can
    // span neighbouring columns, such as "REGISTRO ALUNO 1 2 3".
    const QString texto = paginas[0].simplified();
    for (const QString &esperado :
         {QStringLiteral("ESCOLA MUNICIPAL AURORA"), QStringLiteral("FICHA DE CHAMADA"),
          QStringLiteral("PROFESSOR: MARIA DAS GRAÇAS"), QStringLiteral("DISCIPLINA: LÍNGUA PORTUGUESA"),
          QStringLiteral("MÊS: Fevereiro"), QStringLiteral("ANO: 2024"), QStringLiteral("TURMA: 5º ANO B"),
          QStringLiteral("TURNO: VESPERTINO"), QStringLiteral("REGISTRO ALUNO 1 2 3"),
          QStringLiteral("30 31 OBSERVAÇÕES"), QStringLiteral("000002 ÁLVARO LIMA"),
          QStringLiteral("000003 BRUNO DIAS"), QStringLiteral("000001 CARLA SOUZA")})
        QVERIFY2(texto.contains(esperado), qPrintable(esperado + u'\n' + texto));
    // The loop above has already found all three names, so neither indexOf can be -1 and pass the
    // comparison by accident.
    QVERIFY(texto.indexOf(QStringLiteral("ÁLVARO")) < texto.indexOf(QStringLiteral("BRUNO")));
    QVERIFY(texto.indexOf(QStringLiteral("BRUNO")) < texto.indexOf(QStringLiteral("CARLA")));
    QVERIFY(!texto.contains(QStringLiteral("DANIEL")));
    QVERIFY(!texto.contains(QStringLiteral("EVA")));
}

// The .moc include that follows is needed because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TesteFolhasDiario)
#include "tst_folhasdiario.moc"
