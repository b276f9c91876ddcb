// The student lists of the documents hub, each on the buttons of the real window over one small
// school: the leaving statuses of the year, the active students, the summary by sex, the
// technology, special-needs, support-network and missing-CPF/RG lists, their messages and what
// a teacher user reaches.
#include "../grades/ApoioNotas.h"
#include "ApoioImpressao.h"
#include "BancoTeste.h"
#include "Certificado.h"
#include "Contexto.h"
#include "Mensagens.h"
#include "Relatorio.h"
#include "RestricaoProfessor.h"
#include "ResumoSexo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QTest>

using ApoioNotas::executa;

namespace {

// The items ticked on each row of a list, by row: "Total", "Cpf Rg", ...
QStringList marcasPorLinha(const QList<Relatorio::Desenhado> &itens, const QStringList &ids, int linhas)
{
    // Starts with one empty string per row, so a row without ticks stays in the result as "" and
    // the positions still match the students.
    QStringList r(linhas);
    // Ids are appended in the order they were drawn, which is why a row reads "Cpf Rg". trimmed
    // removes the space left in front of the first one.
    for (const Relatorio::Desenhado &d : itens)
        if (ids.contains(d.id) && d.linha >= 0 && d.linha < linhas)
            r[d.linha] = QString(r[d.linha] + u' ' + d.id).trimmed();
    return r;
}

} // namespace

// School of 2023. Class 000001 "6º ANO A" (morning): ANA (F, urban, approved, special needs),
// BRUNO (M, rural, fails), CARLA (F, urban, approved marks but transferred), DANIEL (M, urban,
// suspended then transferred), EDUARDO (sex "I", urban, approved), FABIO (M, rural, dropped
// out). Class 000002 "7º ANO B" (afternoon): ANA again, GABRIEL (M, dismissed), HELENA (F,
// suspended). Class 000003 is open in 2023 but missing from the class register (IVO, special
// needs, completed); class 000004 has nobody in 2023; JOAO was enrolled in 2022 only (a
// transfer in 2022, deceased in 2023). Teacher 000009 teaches class 000002 in 2023.
class TesteListasCertificado : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this once before the other slots, while init and cleanup surround each test and
    // each of its data rows.
    void initTestCase();
    void init();
    void cleanup();
    void situacaoNoAno();
    void situacaoAnoSemRegistros();
    void ativos_data();
    void ativos();
    void resumoPorSexo_data();
    void resumoPorSexo();
    void resumoInterrompido();
    void tecnologia_data();
    void tecnologia();
    void especiais();
    void redeApoio();
    void semCpfRg();
    void mensagens_data();
    void mensagens();
    void professor();
    void pdf();

private:
    QList<Relatorio::Desenhado> imprime(QPushButton *botao);

    // Filled once and shared by the whole run, so a test that changed its rows would alter the
    // counts expected by the later ones.
    std::unique_ptr<BancoTeste> m_banco;
    std::unique_ptr<Mensagens::Gravador> m_mensagens;
    // Declared last and therefore destroyed first, before the recorder and the database whose
    // connection it was given.
    std::unique_ptr<TF_Certificado> m_janela;
};

// Builds the school described above the class. The enrolments of class 000001 go in from FABIO
// back to ANA and class 000002 is registered before 000001, so the lists come out in order only if
// the code sorts them. Null and empty CPF, RG and technology flags are both present on purpose,
// since the lists treat them differently.
void TesteListasCertificado::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    // If one of these statements fails, Qt Test skips the tests, because they depend on the full
    // set of rows.
    QVERIFY(executa(
        *m_banco,
        {QStringLiteral("update tempresa set Empresa = 'ESCOLA MODELO', Cabecalho1 = 'PREFEITURA', "
                        "Cabecalho2 = 'SECRETARIA', Cabecalho3 = 'ESCOLA MUNICIPAL MODELO'"),
         QStringLiteral("insert into tturma (Codigo, Descricao) values ('000001', '6º ANO A'), "
                        "('000002', '7º ANO B'), ('000004', '8º ANO C')"),
         QStringLiteral("insert into tturmaano (ano, turma, turno) values (2023, '000002', 'TARDE'), "
                        "(2023, '000001', 'MANHÃ'), (2023, '000003', 'NOITE'), (2022, '000004', 'MANHÃ')"),
         QStringLiteral("insert into tdisciplina (Codigo, Disciplina, Abreviatura, Reprova, Sequencia) values "
                        "('000001', 'MATEMÁTICA', 'MAT', 'S', 'A')"),
         QStringLiteral("insert into titemturma (Codigo, Turma, Disciplina) values (1, '000001', '000001'), "
                        "(2, '000002', '000001')"),
         QStringLiteral("insert into tanounidade (Ano, Media, NotaProvaFinal, MediaFreq, DiasLetivos, Un1DE) values "
                        "(2023, 5, 5, 75, 200, '2023-02-01')"),
         QStringLiteral(
             "insert into taluno (Codigo, Aluno, Sexo, Localizacao, Telefone, teccelular, teccomputador, semapoio, "
             "alespecial, cid, DataNasc, CPF, RG, Turma) values "
             "('000001', 'ANA', 'F', 'U', '81 1111', 'S', 'N', 'T', 'S', 'F84', '2011-03-31', '111', null, '000001'),"
             "('000002', 'BRUNO', 'M', 'R', '81 2222', 'N', 'N', 'P', 'N', null, '2011-01-02', null, null, '000001'),"
             "('000003', 'CARLA', 'F', 'U', null, null, 'S', 'N', null, null, null, '', null, '000002'),"
             "('000004', 'DANIEL', 'M', 'U', null, null, 'N', null, null, null, null, '222', '', '000001'),"
             "('000005', 'EDUARDO', 'I', 'U', null, 'N', 'S', 'X', null, null, null, '333', '444', '000001'),"
             "('000006', 'FABIO', 'M', 'R', null, 'S', 'S', 'T', null, null, null, null, '555', '000001'),"
             "('000007', 'GABRIEL', 'M', 'U', null, null, null, null, null, null, null, '7', '7', '000002'),"
             "('000008', 'HELENA', 'F', 'U', null, null, null, null, null, null, null, '8', '8', '000002'),"
             "('000009', 'IVO', 'M', 'U', null, null, null, null, 'S', 'G40', '2012-05-06', '9', '9', '000003'),"
             "('000010', 'JOAO', 'M', 'U', null, null, null, null, 'S', null, null, null, null, '000004')"),
         QStringLiteral("insert into tmatricula1 (Aluno, Aluno1, Turma, Turma1, Ano) values "
                        "('000006', 'FABIO', '000001', '6º ANO A', 2023), ('000005', 'EDUARDO', '000001', '6º ANO A', "
                        "2023), ('000004', 'DANIEL', '000001', '6º ANO A', 2023), ('000003', 'CARLA', '000001', '6º "
                        "ANO A', 2023), ('000002', 'BRUNO', '000001', '6º ANO A', 2023), ('000001', 'ANA', '000001', "
                        "'6º ANO A', 2023), ('000001', 'ANA', '000002', '7º ANO B', 2023), ('000007', 'GABRIEL', "
                        "'000002', '7º ANO B', 2023), ('000008', 'HELENA', '000002', '7º ANO B', 2023), ('000009', "
                        "'IVO', '000003', '', 2023), ('000010', 'JOAO', '000004', '8º ANO C', 2022)"),
         QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo, turma) values "
                        "('000003', 2023, '2023-05-10', 'T', '000001'), ('000004', 2023, '2023-04-01', 'S', '000001'), "
                        "('000004', 2023, '2023-06-01', 'T', '000001'), ('000006', 2023, '2023-03-01', 'E', '000001'), "
                        "('000001', 2023, '2023-02-01', 'A', '000001'), ('000007', 2023, '2023-02-01', 'D', '000002'), "
                        "('000008', 2023, '2023-08-01', 'S', '000002'), ('000010', 2022, '2022-05-01', 'T', '000004'), "
                        "('000009', 2023, '2023-02-01', 'C', '000003'), ('000010', 2023, '2023-02-01', 'F', '000004')"),
         QStringLiteral("insert into tprofessorturmas (CodProfessor, CodTurma, CodDisciplina, ano) values "
                        "('000009', '000002', '000001', 2023), ('000009', '000001', '000001', 2022)"),
         QStringLiteral("insert into tnota (Ano, Aluno, Turma, Turma1, Diciplina, Nota1, Nota2, Nota3, Nota4) values "
                        "(2023, '000001', '000001', '6º ANO A', '000001', 8, 8, 8, 8), "
                        "(2023, '000002', '000001', '6º ANO A', '000001', 2, 2, 2, 2), "
                        "(2023, '000003', '000001', '6º ANO A', '000001', 8, 8, 8, 8), "
                        "(2023, '000004', '000001', '6º ANO A', '000001', 8, 8, 8, 8), "
                        "(2023, '000005', '000001', '6º ANO A', '000001', 6, 6, 6, 6), "
                        "(2023, '000006', '000001', '6º ANO A', '000001', 7, 7, 7, 7)")}));
}

// Gives each test, and each data row, a new recorder, a reset context and a new window, so a class
// or filter chosen in one cannot reach the next.
void TesteListasCertificado::init()
{
    m_mensagens = std::make_unique<Mensagens::Gravador>();
    // The context is shared by the whole process; without the reset, the teacher set in
    // professor() or the year set in mensagens() would carry over.
    Contexto().reinicia();
    Contexto().AnoBase = 2023;
    // An "A" user sees the whole school; professor() changes this to "P" to get the restricted
    // lists.
    Contexto().TipoUsuario = QStringLiteral("A");
    m_janela = std::make_unique<TF_Certificado>(nullptr, m_banco->nomeConexao());
    // The unique_ptr owns the window. If closing also deleted it, the reset in cleanup would
    // delete it a second time.
    m_janela->setAttribute(Qt::WA_DeleteOnClose, false);
    m_janela->show();
}

void TesteListasCertificado::cleanup()
{
    // The window goes before the recorder, so a message raised while it closes still has a
    // recorder in place.
    m_janela.reset();
    m_mensagens.reset();
}

// Clicks a button as a user would and returns the items drawn by the resulting report. The list is
// empty when the button is disabled or no report exists, so callers tell a refusal from a print by
// the recorded messages.
QList<Relatorio::Desenhado> TesteListasCertificado::imprime(QPushButton *botao)
{
    // Leaves only the messages of this click, which lets a test call imprime several times and
    // compare the exact list after each.
    m_mensagens->limpa();
    // A click on a disabled button does nothing, and reading the report afterwards could return
    // the items of an earlier print.
    if (!botao->isEnabled())
        return {};
    QTest::mouseClick(botao, Qt::LeftButton);
    return m_janela->impresso() ? m_janela->impresso()->itens() : QList<Relatorio::Desenhado>{};
}

void TesteListasCertificado::situacaoNoAno()
{
    // the whole school: no class needed; one line per status row "T", "E" or "S", by name
    const auto porId = ApoioImpressao::porId(imprime(m_janela->BitBtn12));
    // A successful print raises no message; if one appears, its text is shown as the reason for
    // the failure.
    QVERIFY2(m_mensagens->textos().isEmpty(), qPrintable(m_mensagens->textos().join(u'\n')));
    QCOMPARE(porId.value("lbTitulo"), QStringList{"RELAÇÃO DE ALUNOS - SITUAÇÃO NO ANO"});
    QCOMPARE(porId.value("QRLabel6"), QStringList{"2023"});
    // Five status rows of 2023 qualify: CARLA T, DANIEL T and S, FABIO E, HELENA S. ANA (A),
    // GABRIEL (D), IVO (C) and JOAO (F) have other letters, and JOAO's T belongs to 2022.
    QCOMPARE(porId.value("Aluno1"), (QStringList{"CARLA", "DANIEL", "DANIEL", "FABIO", "HELENA"}));
    QCOMPARE(porId.value("Aluno"), (QStringList{"000003", "000004", "000004", "000006", "000008"}));
    QCOMPARE(porId.value("situacao"),
             (QStringList{"Transferido(a)", "Transferido(a)", "Suspenso(a)", "Desistente", "Suspenso(a)"}));
    // DANIEL's two rows come newest first, the transfer of June before the suspension of April.
    QCOMPARE(porId.value("data"), (QStringList{"10/05/2023", "01/06/2023", "01/04/2023", "01/03/2023", "01/08/2023"}));
    // the student's current class, not the class of the status row
    QCOMPARE(porId.value("turma"), (QStringList{"000002", "000001", "000001", "000001", "000002"}));
}

void TesteListasCertificado::situacaoAnoSemRegistros()
{
    // Set after init has built the window, so the 2021 expected below also shows that the year is
    // read when printing.
    Contexto().AnoBase = 2021;
    const auto porId = ApoioImpressao::porId(imprime(m_janela->BitBtn12));
    QVERIFY2(m_mensagens->textos().isEmpty(), qPrintable(m_mensagens->textos().join(u'\n')));
    QCOMPARE(porId.value("QRLabel6"), QStringList{"2021"});
    // With no status rows the report is still printed, with its column headings and no lines, and
    // no message is raised. The class lists answer an empty result with a message instead.
    QCOMPARE(porId.value("cab_Aluno1"), QStringList{"ALUNO"});
    QCOMPARE(porId.value("cab_data"), QStringList{"DATA"});
    QVERIFY(porId.value("Aluno1").isEmpty());
}

void TesteListasCertificado::ativos_data()
{
    // The number is the button id in RadioGroup4: 0 for everyone, 1 for urban, 2 for rural.
    QTest::addColumn<int>("zona");
    QTest::addColumn<QStringList>("listados");
    // The quantity covers the students read, not those listed. In the urban zone ANA, CARLA,
    // DANIEL and EDUARDO make 4, but CARLA and DANIEL have left, so two names appear.
    QTest::addColumn<QString>("quantidade");
    // leavers (transferred, suspended then transferred, dropped out) are read and counted, not listed
    QTest::newRow("todos") << 0 << QStringList{"ANA", "BRUNO", "EDUARDO"} << "Quantidade de alunos: 6";
    QTest::newRow("zona urbana") << 1 << QStringList{"ANA", "EDUARDO"} << "Quantidade de alunos: 4";
    // BRUNO and FABIO are read, and FABIO has dropped out. BRUNO's failing marks do not take him
    // off the list.
    QTest::newRow("zona rural") << 2 << QStringList{"BRUNO"} << "Quantidade de alunos: 2";
}

void TesteListasCertificado::ativos()
{
    QFETCH(int, zona);
    QFETCH(QStringList, listados);
    QFETCH(QString, quantidade);
    m_janela->EscolheTurma(QStringLiteral("000001"));
    m_janela->RadioGroup4->button(zona)->setChecked(true);
    const auto porId = ApoioImpressao::porId(imprime(m_janela->BitBtn13));
    QVERIFY2(m_mensagens->textos().isEmpty(), qPrintable(m_mensagens->textos().join(u'\n')));
    QCOMPARE(porId.value("lbTitulo"), QStringList{"RELAÇÃO DE ALUNOS ATIVOS"});
    // The shift comes from the class's row in tturmaano for the base year and is joined to the
    // class name.
    QCOMPARE(porId.value("ppLabel2"), QStringList{"Turma: 6º ANO A - MANHÃ"});
    QCOMPARE(porId.value("Aluno1"), listados);
    QCOMPARE(porId.value("ppLabel12"), QStringList{quantidade});
}

void TesteListasCertificado::resumoPorSexo_data()
{
    // Drives CheckBox3, which leaves out students who were transferred or dropped out.
    QTest::addColumn<bool>("cursando");
    QTest::addColumn<QStringList>("masculino");
    QTest::addColumn<QStringList>("feminino");
    // One value per class, 6º ANO A and then 7º ANO B. Class 000001 has six enrolled but totals 5,
    // because EDUARDO falls in neither sex column.
    QTest::addColumn<QStringList>("total");
    // Sums over the classes: 3 and 1 males make 4, 2 and 2 females make 4, together 8. ANA is
    // enrolled in both classes and is counted twice.
    QTest::addColumn<QStringList>("totais"); // male, female, both
    // EDUARDO (sex "I") in no column; class 000003, missing from the register, left out
    QTest::newRow("todos") << false << QStringList{"3", "1"} << QStringList{"2", "2"} << QStringList{"5", "3"}
                           << QStringList{"4", "4", "8"};
    // without the transferred (CARLA, DANIEL) and the dropped-out (FABIO); suspended and dismissed stay
    QTest::newRow("somente cursando") << true << QStringList{"1", "1"} << QStringList{"1", "2"} << QStringList{"2", "3"}
                                      << QStringList{"2", "3", "5"};
}

void TesteListasCertificado::resumoPorSexo()
{
    QFETCH(bool, cursando);
    QFETCH(QStringList, masculino);
    QFETCH(QStringList, feminino);
    QFETCH(QStringList, total);
    QFETCH(QStringList, totais);
    m_janela->CheckBox3->setChecked(cursando);
    const auto porId = ApoioImpressao::porId(imprime(m_janela->BitBtn14));
    QVERIFY2(m_mensagens->textos().isEmpty(), qPrintable(m_mensagens->textos().join(u'\n')));
    QCOMPARE(porId.value("lbTitulo"), QStringList{"RESUMO DE QUANTIDADE DE ALUNOS POR SEXO"});
    QCOMPARE(porId.value("ppLabel10"), QStringList{"2023"});
    // Class 000004 is absent as well, since its only enrolment and its only register row for a
    // year belong to 2022.
    QCOMPARE(porId.value("descricao"), (QStringList{"6º ANO A", "7º ANO B"}));
    QCOMPARE(porId.value("qtmasc"), masculino);
    QCOMPARE(porId.value("qtfemi"), feminino);
    QCOMPARE(porId.value("total"), total);
    QCOMPARE(porId.value("lbTotais"), QStringList{"Totais..................."});
    // value(0) gives an empty string when a label was not drawn, so a missing total fails the
    // comparison instead of indexing an empty list.
    QCOMPARE((QStringList{porId.value("ppLabel73").value(0), porId.value("ppLabel75").value(0),
                          porId.value("ppLabel76").value(0)}),
             totais);
    // the buttons are given back once the count is over
    QVERIFY(m_janela->BitBtn14->isEnabled());
}

void TesteListasCertificado::resumoInterrompido()
{
    // asked to stop before the first batch of classes: nothing counted, and it says so
    QList<int> feitos;
    // Calls the count directly, without the window. The first callback records progress and the
    // second asks whether to stop; here it answers yes from the start.
    const ResumoSexo::Contagem c = ResumoSexo::TblSexo(
        m_banco->db(), 2023, false, [&](const QString &, int feito, int) { feitos << feito; }, [] { return true; });
    // An interruption is reported apart from an error: the flag is set while erro stays empty, so
    // a caller has to look at both.
    QVERIFY(c.interrompida);
    QVERIFY(c.erro.isEmpty());
    QVERIFY(feitos.isEmpty());
    QVERIFY(c.linhas.isEmpty());
}

void TesteListasCertificado::tecnologia_data()
{
    // The button id in RadioGroup7: 0 lists everyone, 1 those with a phone or a computer, 2 those
    // without either.
    QTest::addColumn<int>("filtro");
    QTest::addColumn<QStringList>("alunos");
    QTest::addColumn<QStringList>("celular");
    // CARLA and DANIEL have a null phone flag, which prints as an empty cell and not as "N".
    // Students who left stay on this list, unlike on the list of active students.
    QTest::newRow("com e sem tecnologia") << 0 << QStringList{"ANA", "BRUNO", "CARLA", "DANIEL", "EDUARDO", "FABIO"}
                                          << QStringList{"S", "N", "", "", "N", "S"};
    // CARLA (no phone flag, a computer) has technology; DANIEL (no phone flag, no computer) is in neither filter
    QTest::newRow("somente com tecnologia")
        << 1 << QStringList{"ANA", "CARLA", "EDUARDO", "FABIO"} << QStringList{"S", "", "N", "S"};
    // Both flags must be "N". BRUNO has N and N, while DANIEL's null phone flag keeps him out
    // although his computer flag is "N".
    QTest::newRow("sem tecnologia") << 2 << QStringList{"BRUNO"} << QStringList{"N"};
}

void TesteListasCertificado::tecnologia()
{
    QFETCH(int, filtro);
    QFETCH(QStringList, alunos);
    QFETCH(QStringList, celular);
    m_janela->EscolheTurma(QStringLiteral("000001"));
    m_janela->RadioGroup7->button(filtro)->setChecked(true);
    const auto porId = ApoioImpressao::porId(imprime(m_janela->BitBtn7));
    QVERIFY2(m_mensagens->textos().isEmpty(), qPrintable(m_mensagens->textos().join(u'\n')));
    QCOMPARE(porId.value("lbTitulo"), QStringList{"RELAÇÃO DE ALUNOS MATRICULADOS - TECNOLOGIA"});
    QCOMPARE(porId.value("ppLabel42"), QStringList{"Turma: 6º ANO A - MANHÃ"});
    QCOMPARE(porId.value("Aluno"), alunos);
    QCOMPARE(porId.value("teccelular"), celular);
    // Here the quantity follows the filter and equals the number of lines printed, unlike the list
    // of active students.
    QCOMPARE(porId.value("ppLabel43"), QStringList{QStringLiteral("Quantidade de alunos: %1").arg(alunos.size())});
    // The other columns are compared only without a filter, when the six rows stand in a fixed
    // order.
    if (filtro == 0) {
        // Only ANA and BRUNO have a phone number, so the comparison stops after the first two
        // rows.
        QCOMPARE(porId.value("telefone").mid(0, 2), (QStringList{"81 1111", "81 2222"}));
        QCOMPARE(porId.value("teccomputador"), (QStringList{"N", "N", "S", "N", "S", "S"}));
        QCOMPARE(porId.value("Codigo").value(0), QStringLiteral("000001"));
    }
}

void TesteListasCertificado::especiais()
{
    // no class needed; ANA once per class of the year, IVO in a class missing from the register,
    // JOAO enrolled only in 2022
    m_janela->EscolheTurma(QStringLiteral("000004"));
    const auto porId = ApoioImpressao::porId(imprime(m_janela->BitBtn11));
    QVERIFY2(m_mensagens->textos().isEmpty(), qPrintable(m_mensagens->textos().join(u'\n')));
    QCOMPARE(porId.value("lbTitulo"), QStringList{"RELAÇÃO DE ALUNOS MATRICULADOS - CONDIÇÃO ESPECIAL"});
    // One line per enrolment of 2023: ANA in classes 000001 and 000002, IVO in 000003. Class
    // 000004, chosen above, has no effect on the list, and IVO's completed status does not remove
    // him.
    QCOMPARE(porId.value("aluno"), (QStringList{"ANA", "ANA", "IVO"}));
    // IVO's class has no row in tturma, so his line is kept with an empty class name; dropping
    // such rows would lose a student.
    QCOMPARE(porId.value("descricao"), (QStringList{"6º ANO A", "7º ANO B", ""}));
    QCOMPARE(porId.value("datanasc"), (QStringList{"31/03/2011", "31/03/2011", "06/05/2012"}));
    QCOMPARE(porId.value("cid"), (QStringList{"F84", "F84", "G40"}));
    // Counts lines, not people: two students give 3.
    QCOMPARE(porId.value("ppLabel51"), QStringList{"Quantidade de alunos: 3"});
}

void TesteListasCertificado::redeApoio()
{
    m_janela->EscolheTurma(QStringLiteral("000001"));
    // The items are kept as drawn because the ticks have to be matched to rows, and grouping by id
    // loses the row.
    const auto itens = imprime(m_janela->BitBtn15);
    QVERIFY2(m_mensagens->textos().isEmpty(), qPrintable(m_mensagens->textos().join(u'\n')));
    const auto porId = ApoioImpressao::porId(itens);
    QCOMPARE(porId.value("lbTitulo"), QStringList{"RELAÇÃO DE ALUNOS MATRICULADOS - REDE APOIO"});
    QCOMPARE(porId.value("ppLabel58"), QStringList{"Turma: 6º ANO A - MANHÃ"});
    QCOMPARE(porId.value("lbRedeApoio"), QStringList{"REDE DE APOIO"});
    // CARLA, DANIEL and FABIO are included, as the list takes everyone enrolled in the class
    // during the year whatever their status.
    QCOMPARE(porId.value("Aluno"), (QStringList{"ANA", "BRUNO", "CARLA", "DANIEL", "EDUARDO", "FABIO"}));
    // T, P, N, none, an unknown letter, T
    QCOMPARE(marcasPorLinha(itens, {"Total", "Pouca", "Nenhuma"}, 6),
             (QStringList{"Total", "Pouca", "Nenhuma", "", "", "Total"}));
    // The box is drawn on each of the six rows, ticked or not, so an unticked row still shows an
    // empty box to fill in.
    QCOMPARE(ApoioImpressao::comId(itens, "cxNenhuma").size(), 6);
    QCOMPARE(porId.value("ppLabel64"), QStringList{"Quantidade de alunos: 6"});
}

void TesteListasCertificado::semCpfRg()
{
    m_janela->EscolheTurma(QStringLiteral("000001"));
    const auto itens = imprime(m_janela->BitBtn16);
    QVERIFY2(m_mensagens->textos().isEmpty(), qPrintable(m_mensagens->textos().join(u'\n')));
    const auto porId = ApoioImpressao::porId(itens);
    QCOMPARE(porId.value("lbTitulo"), QStringList{"RELAÇÃO DE ALUNOS MATRICULADOS - SEM CPF/RG"});
    QCOMPARE(porId.value("ppLabel67"), QStringList{"Turma: 6º ANO A - MANHÃ"});
    // DANIEL's blank RG does not select him; CARLA, without RG, has her blank CPF ticked too
    QCOMPARE(porId.value("Aluno"), (QStringList{"ANA", "BRUNO", "CARLA", "FABIO"}));
    // ANA has a CPF but no RG, BRUNO has neither, CARLA has an empty CPF and no RG, and FABIO has
    // only an RG. A student is selected by a null field, but once on the list an empty one is
    // ticked too.
    QCOMPARE(marcasPorLinha(itens, {"Cpf", "Rg"}, 4), (QStringList{"Rg", "Cpf Rg", "Cpf Rg", "Cpf"}));
    QCOMPARE(porId.value("ppLabel74"), QStringList{"Quantidade de alunos: 4"});
}

void TesteListasCertificado::mensagens_data()
{
    // Held as an object name because the data rows are built apart from the window that each run
    // creates; mensagens() looks the button up in its own window.
    QTest::addColumn<QString>("botao");
    QTest::addColumn<QString>("turma");
    QTest::addColumn<int>("ano");
    QTest::addColumn<QString>("mensagem");
    // The four lists that need a class. Each gets two rows: one with no class chosen and one with
    // a class that exists but has no enrolment in 2023.
    for (const char *b : {"BitBtn13", "BitBtn7", "BitBtn15", "BitBtn16"}) {
        QTest::addRow("%s sem turma", b) << b << "" << 2023 << "Selecione uma Turma";
        // Class 000004 is in the register, yet its only enrolment, JOAO's, is from 2022, so the
        // class check passes and the search for students finds nobody.
        QTest::addRow("%s turma sem alunos no ano", b) << b << "000004" << 2023 << "Nenhum aluno matriculado.";
    }
    // This list needs no class, so it can only fail for lack of students; the school has no
    // enrolments in 2020.
    QTest::newRow("especiais sem ninguém no ano") << "BitBtn11"
                                                  << "" << 2020 << "Nenhum aluno matriculado.";
}

void TesteListasCertificado::mensagens()
{
    QFETCH(QString, botao);
    QFETCH(QString, turma);
    QFETCH(int, ano);
    QFETCH(QString, mensagem);
    Contexto().AnoBase = ano;
    // An empty code leaves the new window with no class chosen, which is the state the first
    // message is about.
    if (!turma.isEmpty())
        m_janela->EscolheTurma(turma);
    auto *b = m_janela->findChild<QPushButton *>(botao);
    // A name that matches no button fails here instead of passing a null pointer to imprime.
    QVERIFY(b);
    QVERIFY(imprime(b).isEmpty());
    // Comparing the whole list also proves that exactly one message was shown.
    QCOMPARE(m_mensagens->textos(), QStringList{mensagem});
    // A refused print must not leave a report behind in the window.
    QVERIFY(!m_janela->impresso());
}

void TesteListasCertificado::professor()
{
    // The user type and the teacher are set after the window exists, so the restriction must be
    // applied when a list is printed, not when the window is built.
    Contexto().TipoUsuario = QStringLiteral("P");
    Contexto().ProfessorVinculado = QStringLiteral("000009");
    // a class he does not teach in the year (he taught it in 2022)
    m_janela->EscolheTurma(QStringLiteral("000001"));
    // Teacher 000009 has class 000001 only in 2022. The assignment is checked for the base year,
    // so these four buttons refuse it with one message each.
    for (QPushButton *b : {m_janela->BitBtn13, m_janela->BitBtn7, m_janela->BitBtn15, m_janela->BitBtn16}) {
        QVERIFY(imprime(b).isEmpty());
        QCOMPARE(m_mensagens->textos(), QStringList{RestricaoProfessor::mensagemSemAtribuicao()});
    }
    // his class
    m_janela->EscolheTurma(QStringLiteral("000002"));
    // The three students enrolled in his class, by name. GABRIEL, dismissed, and HELENA,
    // suspended, are still listed.
    QCOMPARE(ApoioImpressao::porId(imprime(m_janela->BitBtn15)).value("Aluno"),
             (QStringList{"ANA", "GABRIEL", "HELENA"}));
    // the lists of the whole school: only what his classes hold
    QCOMPARE(ApoioImpressao::porId(imprime(m_janela->BitBtn14)).value("descricao"), QStringList{"7º ANO B"});
    // ANA appears once, through class 000002; her enrolment in 000001 and IVO's class 000003 are
    // outside his classes.
    QCOMPARE(ApoioImpressao::porId(imprime(m_janela->BitBtn11)).value("descricao"), QStringList{"7º ANO B"});
    // CARLA's current class is 000002, but her enrolment and her status row of 2023 are in 000001,
    // so she is not shown to him. HELENA is the only one of his class with a listed status.
    QCOMPARE(ApoioImpressao::porId(imprime(m_janela->BitBtn12)).value("Aluno1"), QStringList{"HELENA"});
}

void TesteListasCertificado::pdf()
{
    // the support list as a person reads the PDF: header lines, title, class, ticks, count
    m_janela->EscolheTurma(QStringLiteral("000001"));
    // The returned items are not needed; the click leaves the report in the window, and the PDF is
    // made from that.
    imprime(m_janela->BitBtn15);
    QVERIFY(m_janela->impresso());
    // The directory and the PDF in it are removed when the test ends, also after a failed check.
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("apoio.pdf"));
    QVERIFY(m_janela->impresso()->pdf(arquivo));
    const QString texto = ApoioImpressao::textoPdf(arquivo);
    for (const char *t : {"ESCOLA MUNICIPAL MODELO", "RELAÇÃO DE ALUNOS MATRICULADOS - REDE APOIO",
                          "Turma: 6º ANO A - MANHÃ", "REDE DE APOIO", "NENHUMA", "Quantidade de alunos: 6"})
        QVERIFY2(texto.contains(QString::fromUtf8(t)), t);
    // the BRUNO line carries one tick
    const QString linha = texto.section(QStringLiteral("BRUNO"), 1, 1).section(u'\n', 0, 0);
    // BRUNO's support is "P", which ticks one of the three boxes; the other two must come out
    // without an X.
    QCOMPARE(linha.count(u'X'), 1);
}

QTEST_MAIN(TesteListasCertificado)
#include "tst_listascertificado.moc"
