// The enrolment lists: enrolled students with the base-date filters and the teaching modes,
// students not enrolled, students with their status of the year, and the enrolment map.
#include "AlunosSituacao.h"
#include "ApoioListas.h"
#include "MapaMatriculas.h"
#include "Matriculados.h"
#include "NaoMatriculados.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QSpinBox>
#include <QTemporaryDir>

#include "EditData.h"

namespace {

// init() runs these statements in order, and most students stand for one case. 000002 is enrolled
// on 15/03/2026, the base date itself, and 000003 has no enrolment date. 000099 is enrolled but
// has no row in taluno; 000005 sits in class 000077, which tturma lacks. Class 000002 names a
// grade missing from tgrau and has no series, and class 000003 has nobody enrolled. Students
// 000006 to 000009 are enrolled in 2025 alone and differ in their status rows. Several tests share
// each row, so changing one can move expectations far from it.
const char *const kDados[] = {
    "update tempresa set Empresa = 'ESCOLA MODELO', datacenso = '2026-03-15'",
    "insert into tgrau (Codigo, Grau) values ('000001', 'FUNDAMENTAL')",
    "insert into tserie (Codigo, Serie) values ('001', '1 ANO')",
    "insert into tturma (Codigo, Descricao, Grau, Serie) values ('000001', '1 ANO A', '000001', '001'), "
    "('000002', '2 ANO B', '000009', NULL), ('000003', '3 ANO C', '000001', '001')",
    "insert into tturmaano (ano, turma, turno) values (2026, '000001', 'Manhã'), (2026, '000002', 'Tarde'), "
    "(2026, '000003', 'Tarde')",
    "insert into taluno (Codigo, Aluno, DataNasc, Localizacao, RG, ExpedidorRG, DataExpRG, CertidaoNascimento, "
    "LivroRegistro, FolhaRegistro, Observacoes1, Pai, Mae, Endereco, Cidade, NomaCartorio, TransporteEscolar, NIS, "
    "DeficienciaVisual, DeficienciaOutras) values "
    "('000001', 'ANA LIMA', '2015-01-02', 'U', '9988', 'SSP', '2020-03-02', 'C-0', 'L0', '1', "
    "'<p>Aluna <b>aplicada</b></p>', 'PAULO LIMA', 'MARTA LIMA', 'RUA A, 1', 'SERRA', 'CARTORIO 1', 'S', '555', 'S', 'ASMA'), "
    "('000002', 'BRUNO REIS', '2014-05-06', 'R', NULL, NULL, NULL, 'C-1', 'L2', '12', NULL, NULL, NULL, NULL, NULL, "
    "NULL, 'N', NULL, NULL, NULL), "
    "('000003', 'CAIO MELO', NULL, NULL, '', NULL, NULL, 'C-3', NULL, NULL, 'Sem observação', NULL, NULL, NULL, NULL, "
    "NULL, NULL, NULL, NULL, NULL), "
    "('000004', 'DORA NUNES', '2013-09-09', 'U', NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'JOSE', 'RITA', NULL, NULL, "
    "NULL, NULL, NULL, NULL, NULL), "
    "('000005', 'EVA PRADO', '2015-02-02', 'U', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
    "NULL, NULL, NULL, NULL), "
    "('000006', 'GUI SANTOS', '2012-01-01', 'U', NULL, NULL, NULL, 'C-6', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
    "NULL, NULL, NULL, NULL), "
    "('000007', 'HUGO DIAS', '2012-02-02', 'U', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
    "NULL, NULL, NULL, NULL), "
    "('000008', 'IVO ALVES', '2012-03-03', 'U', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
    "NULL, NULL, NULL, NULL), "
    "('000009', 'JOAO PIRES', '2012-04-04', 'U', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, "
    "NULL, NULL, NULL, NULL)",
    "insert into tmatricula1 (Aluno, Aluno1, Turma, Turma1, Ano, DataMatricula, modalidade) values "
    "('000001', 'ANA LIMA', '000001', '1 ANO A', 2026, '2026-02-01', 'P'), "
    "('000002', 'BRUNO REIS', '000001', '1 ANO A', 2026, '2026-03-15', 'H'), "
    "('000003', 'CAIO MELO', '000001', '1 ANO A', 2026, NULL, 'R'), "
    "('000004', 'DORA NUNES', '000002', '2 ANO B', 2026, '2026-04-01', 'P'), "
    "('000099', 'FANTASMA', '000001', '1 ANO A', 2026, '2026-01-10', 'P'), "
    "('000005', 'EVA PRADO', '000077', 'EXTINTA', 2026, '2026-02-02', 'P'), "
    "('000001', 'ANA LIMA', '000001', '1 ANO A', 2025, NULL, 'P'), "
    "('000006', 'GUI SANTOS', '000001', '1 ANO A', 2025, NULL, 'P'), "
    "('000007', 'HUGO DIAS', '000002', '2 ANO B', 2025, NULL, 'P'), "
    "('000008', 'IVO ALVES', '000001', '1 ANO A', 2025, NULL, 'P'), "
    "('000009', 'JOAO PIRES', '000001', '1 ANO A', 2025, NULL, 'P')",
    "insert into tsituacao (Aluno, Ano, data, Ativo) values ('000001', 2026, '2026-02-01', 'A'), "
    "('000001', 2026, '2026-06-01', 'T'), ('000003', 2026, '2026-12-01', 'C'), ('000004', 2026, '2026-03-01', 'X'), "
    "('000007', 2026, '2026-01-05', 'A'), ('000008', 2026, '2026-01-05', 'T'), ('000009', 2024, '2024-01-05', 'A')",
};

} // namespace

// The tests build a form, set its filters through its own widgets, ask it for the report and
// compare the printed texts grouped by item id. The ids are case-sensitive and differ between
// reports: the enrolment list prints "codigo", the status list "Codigo". A null report means
// nothing was printed, and the reason is then read from the recorded messages.
class TesteListasMatricula : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { f.abre(); }
    void cleanupTestCase() { f.fecha(); }
    // Qt Test calls this before each test function and again before each data row, so the rows of
    // kDados are loaded anew for every case. The SQL text is also the failure message, which shows
    // the statement that the database refused.
    void init()
    {
        preparaListas(f);
        for (const char *s : kDados)
            QVERIFY2(f.banco->exec(QString::fromUtf8(s)), s);
    }
    void cleanup() { f.encerra(); }

    void matriculados_data();
    void matriculados();
    void colunasDoCadastro();
    void modalidades();
    void naoMatriculados();
    void situacaoDoAno();
    void situacaoDaTurma();
    void nomesAcentuadosEmOrdem();
    void mapa();
    void professorVeSuasTurmas();

private:
    BaseCadastro f;
};

void TesteListasMatricula::matriculados_data()
{
    // The column names and types must match the QFETCH lines of matriculados(), since Qt looks
    // them up by name at run time. filtro and ordem are button ids of the two radio groups: filtro
    // 0 is no date filter, 1 before the base date, 2 from the base date on; ordem 0 is by code, 1
    // by name.
    QTest::addColumn<QString>("turma");
    QTest::addColumn<int>("filtro");
    QTest::addColumn<int>("ordem");
    QTest::addColumn<QStringList>("codigos");
    // Without a filter all six enrolments of 2026 are expected, including 000003 without a date
    // and 000099 without a register row. The five enrolments of 2025 stay out.
    QTest::newRow("todas") << "" << 0 << 0 << QStringList{"000001", "000002", "000003", "000004", "000005", "000099"};
    QTest::newRow("turma por nome") << "000001" << 0 << 1 << QStringList{"000001", "000002", "000003", "000099"};
    // enrolments on the base date are "after"; those without a date fall out of both
    QTest::newRow("antes") << "" << 1 << 0 << QStringList{"000001", "000005", "000099"};
    // 000002 carries 15/03/2026 and 000004 carries 01/04/2026. Together with the three of the row
    // above they make five of the six enrolments; the sixth is 000003, whose date is NULL.
    QTest::newRow("após") << "" << 2 << 0 << QStringList{"000002", "000004"};
}

void TesteListasMatricula::matriculados()
{
    QFETCH(QString, turma);
    QFETCH(int, filtro);
    QFETCH(int, ordem);
    QFETCH(QStringList, codigos);
    TF_Listmatriculados w(f.con);
    // The test sets neither the year nor the base date, so the filter rows depend on these
    // starting values: 2026, and the datacenso that kDados writes into tempresa.
    QCOMPARE(w.EditAno->value(), 2026);
    QCOMPARE(w.EditData->Data(), QDate(2026, 3, 15));
    // An empty class in the data row means that no class is chosen, which the form takes as all of
    // them.
    if (!turma.isEmpty())
        QVERIFY(w.EditTurma->escolhe(turma));
    // click() follows the path of a user and emits clicked(), which setChecked() would not.
    // Clicking the button already checked in an exclusive group leaves it checked, so id 0 needs
    // no special case.
    w.RadioFiltro->button(filtro)->click();
    w.RadioOrdem->button(ordem)->click();
    auto r = w.Relacao();
    QVERIFY(r);
    const auto itens = itensPorId(*r);
    QCOMPARE(itens.value(QStringLiteral("codigo")), codigos);
    QCOMPARE(itens.value(QStringLiteral("lbTitulo")), QStringList{QStringLiteral("Listagem de Alunos Matriculados")});
    QCOMPARE(itens.value(QStringLiteral("cab_turma")), QStringList{QStringLiteral("Turma")});
    QCOMPARE(itens.value(QStringLiteral("lbTotal")), QStringList{QString::number(codigos.size())});
    QCOMPARE(Contexto().TipoListagem, QStringLiteral("M"));
    // The table behind the report stays filled after it is built, and it must hold as many rows as
    // the printed total says.
    QCOMPARE(w.tblalunos->RecordCount(), codigos.size());
}

void TesteListasMatricula::colunasDoCadastro()
{
    TF_Listmatriculados w(f.con);
    auto r = w.Relacao();
    QVERIFY(r);
    const auto itens = itensPorId(*r);
    QCOMPARE(itens.value(QStringLiteral("aluno")),
             (QStringList{"ANA LIMA", "BRUNO REIS", "CAIO MELO", "DORA NUNES", "EVA PRADO", "FANTASMA"}));
    // a class missing from the classes shows nothing; a student missing from the register "-"
    QCOMPARE(itens.value(QStringLiteral("turma")), (QStringList{"1 ANO A", "1 ANO A", "1 ANO A", "2 ANO B", "", "1 ANO A"}));
    // The two kinds of gap print differently: CAIO is in the register with a NULL birth date and
    // gives an empty text, while FANTASMA has no register row at all and gives "-".
    QCOMPARE(itens.value(QStringLiteral("DataNasc")),
             (QStringList{"02/01/2015", "06/05/2014", "", "09/09/2013", "02/02/2015", "-"}));
    QCOMPARE(itens.value(QStringLiteral("Localizacao")), (QStringList{"U", "R", "", "U", "U", "-"}));
    // This date comes from the enrolment and not from the register, so FANTASMA shows 10/01/2026
    // here although the register columns have only "-" for that row.
    QCOMPARE(itens.value(QStringLiteral("datamatricula")),
             (QStringList{"01/02/2026", "15/03/2026", "", "01/04/2026", "02/02/2026", "10/01/2026"}));
    // The identity card wins over the birth certificate: ANA has both, and C-0 is not printed. An
    // empty RG counts as none, so CAIO falls back to the certificate C-3, and the book and sheet
    // appear only when filled, as in BRUNO's "Livro L2 Fl.12". With neither document the cell is
    // empty.
    QCOMPARE(itens.value(QStringLiteral("Documento")),
             (QStringList{"RG 9988 Exp. SSP Dt 02/03/2020", "C-1 Livro L2 Fl.12", "C-3", "", "", "-"}));
    // no enrolment: the message and nothing printed
    w.EditAno->setValue(2030);
    Mensagens::Gravador msgs;
    QVERIFY(!w.Relacao());
    QCOMPARE(msgs.textos(), QStringList{Relatorio::mensagemVazia()});
    // a date filter without a base date says so
    w.EditAno->setValue(2026);
    // The year is back at 2026, where there are enrolments, so the refusal can only come from the
    // missing date. The filter button matters too: the base date is needed once a date filter is
    // chosen.
    w.EditData->setData(QDate());
    w.RadioFiltro->button(1)->click();
    QVERIFY(!w.Relacao());
    // The same recorder still holds the message of the empty list, so the check reads the last one
    // instead of the whole list.
    QCOMPARE(msgs.ultimo(), QStringLiteral("Informe a data base."));
}

void TesteListasMatricula::modalidades()
{
    TF_Listmatriculados w(f.con);
    QVERIFY(w.EditTurma->escolhe(QStringLiteral("000001")));
    // This box turns the same form into another report: the title changes and the mode of each
    // enrolment is shown as a mark in one of three columns instead of as a letter.
    w.CheckModalidade->setChecked(true);
    auto r = w.Relacao();
    QVERIFY(r);
    const auto itens = itensPorId(*r);
    QCOMPARE(itens.value(QStringLiteral("lbTitulo")), QStringList{QStringLiteral("RELAÇÃO DE ALUNOS - MODALIDADE DE ENSINO")});
    QCOMPARE(itens.value(QStringLiteral("codigo")), (QStringList{"000001", "000002", "000003", "000099"}));
    // Each row has its X in one column alone, following modalidade: P for 000001 and 000099, H for
    // 000002, R for 000003. The other two columns still print an empty text, which keeps the lists
    // aligned by row.
    QCOMPARE(itens.value(QStringLiteral("chkP")), (QStringList{"X", "", "", "X"}));
    QCOMPARE(itens.value(QStringLiteral("chkH")), (QStringList{"", "X", "", ""}));
    QCOMPARE(itens.value(QStringLiteral("chkR")), (QStringList{"", "", "X", ""}));
    // The box is drawn for all four rows, marked or not.
    QCOMPARE(itens.value(QStringLiteral("boxP")).size(), 4);
    for (const char *c : {"cab_codigo", "cab_aluno", "cab_turma", "cab_modalidade", "cab_P", "cab_H", "cab_R"})
        QVERIFY2(itens.contains(QLatin1String(c)), c);
}

void TesteListasMatricula::naoMatriculados()
{
    TF_ListNMatriculados w(f.con);
    QCOMPARE(w.EditAno->value(), 2026);
    QCOMPARE(w.EditAnoReferencia->value(), 2025);
    Mensagens::Gravador msgs;
    // Equal years would ask for students both enrolled and not enrolled in the same year, so the
    // form refuses them with a message before listing anybody.
    w.EditAnoReferencia->setValue(2026);
    QVERIFY(!w.Relacao());
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Anos não podem ser iguais!")});
    w.EditAnoReferencia->setValue(2025);
    // enrolled in 2025, not in 2026, and active in 2026 or without any status row
    auto r = w.Relacao();
    QVERIFY(r);
    auto itens = itensPorId(*r);
    // Of the five enrolled in 2025, 000001 is enrolled again in 2026 and drops out. 000006 has no
    // status row and stays; 000007 is "A" in 2026 and stays. 000008 is "T" in 2026 and goes.
    // 000009 has a single row, of 2024, and goes as well: a status of another year is not the same
    // as having none.
    QCOMPARE(itens.value(QStringLiteral("codigo")), (QStringList{"000006", "000007"}));
    QCOMPARE(itens.value(QStringLiteral("aluno")), (QStringList{"GUI SANTOS", "HUGO DIAS"}));
    QCOMPARE(itens.value(QStringLiteral("lbTitulo")), QStringList{QStringLiteral("Listagem de Alunos Não Matriculados")});
    // The class heading is printed with an empty text, so the list holds one empty string. A
    // missing heading would give an empty list and fail here.
    QCOMPARE(itens.value(QStringLiteral("cab_turma")), QStringList{QString()});
    QCOMPARE(itens.value(QStringLiteral("turma")), (QStringList{"", ""}));
    QCOMPARE(itens.value(QStringLiteral("Documento")), (QStringList{"C-6", ""}));
    // This list leaves "N" in the shared context where the enrolment list leaves "M".
    QCOMPARE(Contexto().TipoListagem, QStringLiteral("N"));
    w.RadioOrdem->button(1)->click();
    r = w.Relacao();
    QCOMPARE(itensPorId(*r).value(QStringLiteral("aluno")), (QStringList{"GUI SANTOS", "HUGO DIAS"}));
    // years with nobody to list
    w.EditAno->setValue(2024);
    w.EditAnoReferencia->setValue(2023);
    // The recorder still holds the message about equal years; clearing it lets the next check
    // compare the whole list.
    msgs.limpa();
    QVERIFY(!w.Relacao());
    QCOMPARE(msgs.textos(), QStringList{Relatorio::mensagemVazia()});
}

// The status is worked out per student from the rows of tsituacao in the working year, and the
// report lists the enrolments of that year. No class is chosen, so the heading reads "Todas as
// turmas" and the class column takes the name kept in the enrolment: EVA shows "EXTINTA" although
// tturma has no such class.
void TesteListasMatricula::situacaoDoAno()
{
    TF_AlunosSituacao w(f.con);
    auto r = w.Relacao();
    QVERIFY(r);
    const auto itens = itensPorId(*r);
    QCOMPARE(itens.value(QStringLiteral("lbTitulo")), QStringList{QStringLiteral("Listagem de Alunos x Situação")});
    QCOMPARE(itens.value(QStringLiteral("Turma")), QStringList{QStringLiteral("Todas as turmas")});
    QCOMPARE(itens.value(QStringLiteral("Codigo")), (QStringList{"000001", "000002", "000003", "000004", "000005", "000099"}));
    // "A" then "T" in the year: the latest, "Transferido"; no row: "Ativo"; an unknown letter: nothing
    QCOMPARE(itens.value(QStringLiteral("Situacao")), (QStringList{"Transferido", "Ativo", "Concluinte", "", "Ativo", "Ativo"}));
    QCOMPARE(itens.value(QStringLiteral("Turma1")), (QStringList{"1 ANO A", "1 ANO A", "1 ANO A", "2 ANO B", "EXTINTA", "1 ANO A"}));
    // the remarks as rich text: what a reader sees
    QCOMPARE(itens.value(QStringLiteral("Observacoes1")).at(0), QStringLiteral("Aluna aplicada"));
    // Index 2 is CAIO, which holds because BRUNO, who has no remarks, still prints an empty item
    // at index 1. Plain text must pass unchanged through the conversion of rich text.
    QCOMPARE(itens.value(QStringLiteral("Observacoes1")).at(2), QStringLiteral("Sem observação"));
    QCOMPARE(itens.value(QStringLiteral("lbTotal")), QStringList{QStringLiteral("6")});
    // Locate() moves the table to ANA's row and FieldByName() reads from the current row, so the
    // order matters. The table keeps the letter "T"; the word "Transferido" exists in the printed
    // column.
    QVERIFY(w.TblSituacao->Locate(QStringLiteral("Codigo"), QStringLiteral("000001")));
    QCOMPARE(w.TblSituacao->FieldByName(QStringLiteral("Ativo")).AsString(), QStringLiteral("T"));
    // another working year
    Contexto().AnoBase = 2025;
    auto r25 = w.Relacao();
    QVERIFY(r25);
    // The form follows the working year of the context at each call, without being rebuilt. The
    // five students of 2025 have no status row for that year, so all read "Ativo": the "T" of
    // 000001 and of 000008 belong to 2026 and must not leak back.
    QCOMPARE(itensPorId(*r25).value(QStringLiteral("Situacao")), (QStringList{"Ativo", "Ativo", "Ativo", "Ativo", "Ativo"}));
}

void TesteListasMatricula::situacaoDaTurma()
{
    TF_AlunosSituacao w(f.con);
    QVERIFY(w.EditTurma->escolhe(QStringLiteral("000001")));
    w.RadioOrdem->button(1)->click();
    auto r = w.Relacao();
    QVERIFY(r);
    const auto itens = itensPorId(*r);
    QCOMPARE(itens.value(QStringLiteral("Turma")), QStringList{QStringLiteral("1 ANO A")});
    QCOMPARE(itens.value(QStringLiteral("Aluno")), (QStringList{"ANA LIMA", "BRUNO REIS", "CAIO MELO", "FANTASMA"}));
    Mensagens::Gravador msgs;
    // Class 000003 is offered for 2026 but has no enrolment. With a class chosen the empty list
    // has a message of its own; the general one is checked below, once the class is cleared.
    QVERIFY(w.EditTurma->escolhe(QStringLiteral("000003")));
    QVERIFY(!w.Relacao());
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Não existe Alunos Cadastrados para serem exibidos por essa Turma.")});
    Contexto().AnoBase = 2030;
    w.EditTurma->limpa();
    QVERIFY(!w.Relacao());
    QCOMPARE(msgs.ultimo(), Relatorio::mensagemVazia());
}

// Class 000001 is changed to hold ÉRICA, ANA, álvaro, ÁLVARO and EDUARDO. The register is filled
// first, because the last statement copies its names into the enrolments, and "else Aluno" keeps
// the names of the other students. A comparison by character code would give ANA, EDUARDO, ÁLVARO,
// ÉRICA, álvaro, with the accented letters after the plain ones.
void TesteListasMatricula::nomesAcentuadosEmOrdem()
{
    // the lists sorted in memory order names as the server does: accents and case ignored
    for (const QString &sql :
         {QStringLiteral("insert into taluno (Codigo, Aluno) values ('000010', 'ÁLVARO'), ('000099', 'EDUARDO')"),
                     QStringLiteral("insert into tmatricula1 (Aluno, Aluno1, Turma, Turma1, Ano, DataMatricula, modalidade) "
                                    "values ('000010', 'ÁLVARO', '000001', '1 ANO A', 2026, '2026-02-01', 'P')"),
                     QStringLiteral("update taluno set Aluno = case Codigo when '000001' then 'ÉRICA' when '000002' then "
                                    "'ANA' when '000003' then 'álvaro' else Aluno end"),
                     QStringLiteral("update tmatricula1 m join taluno a on a.Codigo = m.Aluno set m.Aluno1 = a.Aluno")})
        QVERIFY2(f.banco->exec(sql), qPrintable(sql));
    // ÁLVARO and álvaro are equal when case is ignored, so either may come first. The first two
    // names are therefore sorted before they are compared, and the remaining three must be in
    // their exact places.
    const auto confere = [](QStringList nomes) {
        QCOMPARE(nomes.size(), 5);
        QStringList alvaros = nomes.mid(0, 2);
        alvaros.sort();
        QCOMPARE(alvaros, (QStringList{QStringLiteral("ÁLVARO"), QStringLiteral("álvaro")}));
        QCOMPARE(nomes.mid(2), (QStringList{QStringLiteral("ANA"), QStringLiteral("EDUARDO"), QStringLiteral("ÉRICA")}));
    };
    TF_AlunosSituacao s(f.con);
    QVERIFY(s.EditTurma->escolhe(QStringLiteral("000001")));
    s.RadioOrdem->button(1)->click();
    auto r = s.Relacao();
    QVERIFY(r);
    confere(itensPorId(*r).value(QStringLiteral("Aluno")));
    TF_Listmatriculados m(f.con);
    QVERIFY(m.EditTurma->escolhe(QStringLiteral("000001")));
    m.RadioOrdem->button(1)->click();
    r = m.Relacao();
    QVERIFY(r);
    confere(itensPorId(*r).value(QStringLiteral("aluno")));
}

void TesteListasMatricula::mapa()
{
    TF_SelecaoTurma w(f.con);
    auto r = w.MontaMapaAlunos();
    QVERIFY(r);
    auto itens = itensPorId(*r);
    // the title heads every page of the map
    QStringList titulos = itens.value(QStringLiteral("lbTitulo"));
    // The number of titles is checked before removeDuplicates() shortens the list in place;
    // afterwards one text must remain, the same on all pages.
    QCOMPARE(titulos.size(), r->paginas());
    titulos.removeDuplicates();
    QCOMPARE(titulos, QStringList{QStringLiteral("MAPA DE MATRÍCULAS - ANO 2026")});
    // an enrolment in a class that no longer exists is left out, and so is one without a student
    QCOMPARE(itens.value(QStringLiteral("codigo")), (QStringList{"000001", "000002", "000003", "000004"}));
    QCOMPARE(itens.value(QStringLiteral("turma")).at(0), QStringLiteral("SÉRIE/ANO: 1 ANO - FUNDAMENTAL - 1 ANO A"));
    // A missing series and a missing grade each print "-", and the parts are joined by " - ": "-",
    // "-" and "2 ANO B" give "- - - - 2 ANO B".
    QCOMPARE(itens.value(QStringLiteral("turma")).at(3), QStringLiteral("SÉRIE/ANO: - - - - 2 ANO B"));
    QCOMPARE(itens.value(QStringLiteral("filiacao")).at(0), QStringLiteral("PAULO LIMA / MARTA LIMA"));
    QCOMPARE(itens.value(QStringLiteral("rg")).at(0), QStringLiteral("9988 SSP 02/03/2020"));
    QCOMPARE(itens.value(QStringLiteral("nomacartorio")).at(0), QStringLiteral("CARTORIO 1"));
    QCOMPARE(itens.value(QStringLiteral("transporteescolar")).at(0), QStringLiteral("S"));
    QCOMPARE(itens.value(QStringLiteral("deficienciavisual")).at(0), QStringLiteral("S"));
    QCOMPARE(itens.value(QStringLiteral("deficienciaoutras")).at(0), QStringLiteral("ASMA"));
    QCOMPARE(itens.value(QStringLiteral("nis")).at(0), QStringLiteral("555"));
    // Every label is repeated for each student, four times in all, because the map prints one
    // block per student and not a table under a single heading.
    for (const char *c : {"lb_codigo", "lb_aluno", "lb_endereco", "lb_bairro", "lb_cidade", "lb_cep", "lb_datanasc", "lb_rg",
                          "lb_cpf", "lb_certidaonascimento", "lb_nomacartorio", "lb_dataregistro", "lb_livroregistro",
                          "lb_folharegistro", "lb_filiacao", "lb_naturalidade", "lb_transporteescolar", "lb_deficiencia",
                          "lb_nis", "lb_participapsl", "lb_turma"})
        QCOMPARE(itens.value(QLatin1String(c)).size(), 4);
    QCOMPARE(itens.value(QStringLiteral("lb_certidaonascimento")).at(0), QStringLiteral("CERTIDÃO NASCIMENTO"));
    QCOMPARE(itens.value(QStringLiteral("lbTotal")), QStringList{QStringLiteral("4")});
    // the page number at the foot of every page
    const auto pagina = ApoioImpressao::comId(r->itens(), QStringLiteral("lbPagina"));
    QCOMPARE(pagina.size(), r->paginas());
    for (const auto &p : pagina)
        QVERIFY(p.mm.top() > 150);
    // one class, by name
    QVERIFY(w.EditTurma->escolhe(QStringLiteral("000001")));
    w.RadioOrdem->button(1)->click();
    r = w.MontaMapaAlunos();
    itens = itensPorId(*r);
    // With a class chosen its name is added to the title. The single entry also shows that these
    // three students fit on one page.
    QCOMPARE(itens.value(QStringLiteral("lbTitulo")), QStringList{QStringLiteral("MAPA DE MATRÍCULAS - ANO 2026 - 1 ANO A")});
    QCOMPARE(itens.value(QStringLiteral("aluno")), (QStringList{"ANA LIMA", "BRUNO REIS", "CAIO MELO"}));
    // the PDF a person reads
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("mapa.pdf"));
    // The PDF is written inside the temporary directory, which is deleted when dir goes out of
    // scope, so its text must be read before the test ends.
    QVERIFY(r->pdf(pdf));
    const QString texto = ApoioImpressao::textoPdf(pdf);
    for (const char *t : {"MAPA DE MATRÍCULAS - ANO 2026 - 1 ANO A", "PAULO LIMA / MARTA LIMA", "SÉRIE/ANO: 1 ANO - FUNDAMENTAL"})
        QVERIFY2(texto.contains(QString::fromUtf8(t)), t);
    Mensagens::Gravador msgs;
    QVERIFY(w.EditTurma->escolhe(QStringLiteral("000003")));
    QVERIFY(!w.MontaMapaAlunos());
    QCOMPARE(msgs.textos(), QStringList{Relatorio::mensagemVazia()});
}

void TesteListasMatricula::professorVeSuasTurmas()
{
    // init() has already prepared the lists for the default user, so they are closed and prepared
    // again with "P", and the data is loaded once more. The link to class 000002 then leaves only
    // DORA, 000004, in all three reports.
    f.encerra();
    preparaListas(f, QStringLiteral("P"));
    for (const char *s : kDados)
        QVERIFY2(f.banco->exec(QString::fromUtf8(s)), s);
    QVERIFY(f.banco->exec(QStringLiteral("insert into tprofessorturmas (CodProfessor, CodTurma, CodDisciplina, ano) "
                                         "values ('000010', '000002', '000001', 2026)")));
    Contexto().ProfessorVinculado = QStringLiteral("000010");
    TF_Listmatriculados m(f.con);
    auto r = m.Relacao();
    QVERIFY(r);
    QCOMPARE(itensPorId(*r).value(QStringLiteral("codigo")), QStringList{QStringLiteral("000004")});
    TF_AlunosSituacao s(f.con);
    r = s.Relacao();
    QVERIFY(r);
    QCOMPARE(itensPorId(*r).value(QStringLiteral("Codigo")), QStringList{QStringLiteral("000004")});
    TF_SelecaoTurma mp(f.con);
    r = mp.MontaMapaAlunos();
    QVERIFY(r);
    QCOMPARE(itensPorId(*r).value(QStringLiteral("codigo")), QStringList{QStringLiteral("000004")});
    // a teacher without a linked teacher reaches nobody
    Contexto().ProfessorVinculado.clear();
    // The form made before the link was cleared is used again, so the restriction is read when the
    // report is built. An empty link must narrow the list to nobody; treating it as "no filter"
    // would show a teacher the whole school.
    Mensagens::Gravador msgs;
    QVERIFY(!m.Relacao());
    QCOMPARE(msgs.textos(), QStringList{Relatorio::mensagemVazia()});
}

// The forms are widgets and need an application object first, which the main() made here creates.
// The class with Q_OBJECT is declared in this source file, so the output of moc is included after
// it.
QTEST_MAIN(TesteListasMatricula)
#include "tst_listasmatricula.moc"
