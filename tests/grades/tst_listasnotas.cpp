#include "AlunosProvaFinal.h"
#include "ApoioImpressao.h"
#include "ApoioNotas.h"
#include "BoletimTurma.h"
#include "Contexto.h"
#include "LeiturasServidor.h"
#include "Mensagens.h"
#include "MenusPrincipal.h"
#include "PlanilhaNotas.h"
#include "RegistraNotas.h"
#include "RegistroJanelas.h"
#include "Relatorio.h"
#include "SemMedia.h"
#include "SomaNotas.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QtTest/QTest>

using namespace ApoioNotas;

namespace {

// "text/colour" of each item of an id, colour as r (red), k (black) or w (white).
QStringList comCor(const QList<Relatorio::Desenhado> &itens, const QString &id)
{
    QStringList r;
    for (const Relatorio::Desenhado &d : ApoioImpressao::comId(itens, id))
        r << d.texto + u'/'
                 + (d.cor == QColor(Qt::red) ? u'r' : d.cor == QColor(Qt::white) ? u'w' : d.cor == QColor(Qt::black) ? u'k' : u'?');
    return r;
}

// The values of some fields of memory rows, "v1|v2|...", one per row.
QStringList campos(const QList<QVariantMap> &linhas, const QStringList &nomes)
{
    QStringList r;
    for (const QVariantMap &m : linhas) {
        QStringList v;
        for (const QString &n : nomes)
            v << m.value(n).toString();
        r << v.join(u'|');
    }
    return r;
}

template<class J>
std::unique_ptr<J> abre(const BancoTeste &b)
{
    auto j = std::make_unique<J>(nullptr, b.nomeConexao());
    j->setAttribute(Qt::WA_DeleteOnClose, false);
    j->show();
    return j;
}

} // namespace

class TesteListasNotas : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void boletimTurma();
    void boletimTurmaPeloDiarioENaoVazio();
    void boletimTurmaLeSoASuaTurma();
    void semMedia();
    void semMediaImpressa();
    void planilhaNotas();
    void planilhaTipoDoAno();
    void somaNotas();
    void provaFinalConselho();
    void menusAbremAsJanelas();
    void limitesDoAnoEmCadaImpressao();

private:
    std::unique_ptr<BancoTeste> m_banco;
    std::unique_ptr<Mensagens::Gravador> m_mensagens;
};

void TesteListasNotas::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    QVERIFY(escola(*m_banco));
    QStringList sql{
        // twelve subjects; the print-order letters do not follow the codes
        QStringLiteral("insert into tdisciplina (Codigo, Disciplina, Abreviatura, Reprova, Sequencia) values "
                       "('000004', 'CIÊNCIAS', 'CIENCIAS', 'S', 'L'), ('000005', 'HISTÓRIA', 'HIS', 'S', 'D'), "
                       "('000006', 'GEOGRAFIA', 'GEO', 'S', 'E'), ('000007', 'INGLÊS', 'ING', 'S', 'F'), "
                       "('000008', 'ED. FÍSICA', 'EDF', 'N', 'G'), ('000009', 'RELIGIÃO', 'REL', 'N', 'H'), "
                       "('000010', 'FILOSOFIA', 'FIL', 'N', 'I'), ('000011', 'MÚSICA', 'MUS', 'N', 'J'), "
                       "('000012', 'TEATRO', 'TEA', 'N', 'K')"),
        QStringLiteral("insert into tserie (Codigo, Serie) values ('001', '1ª SÉRIE')"),
        QStringLiteral("insert into tturma (Codigo, Descricao) values ('000003', 'TURMA COM NOME MUITO LONGO')"),
        QStringLiteral("insert into tanounidade (Ano, Media, NotaProvaFinal, MediaFreq, DiasLetivos, Un1DE, Un4DE, "
                       "Un5DE) values (2023, 5, 4, 75, 200, '2023-02-01', '2023-08-01', '2023-10-01'), "
                       "(2024, 0, 5, 75, 200, '2024-02-01', '2024-08-01', null), "
                       "(2025, 5, 5, 75, 200, '2025-02-01', '2025-08-01', '2025-10-01')"),
        QStringLiteral("update tanounidade set tipounidade = '3' where Ano = 2025"),
        QStringLiteral("update taluno set Dispensa01 = '000002' where Codigo = '000002'")};
    // class 000001: every subject but TEATRO in its curriculum
    QStringList grade;
    for (int i = 1; i <= 11; ++i)
        grade << QStringLiteral("(%1, '000001', '%2')").arg(i).arg(i, 6, 10, QLatin1Char('0'));
    sql << QStringLiteral("insert into titemturma (Codigo, Turma, Disciplina) values ") + grade.join(u',');
    QVERIFY(executa(*m_banco, sql));
    QVERIFY(matricula(*m_banco, QStringLiteral("000001"), QStringLiteral("000001")));
    QVERIFY(matricula(*m_banco, QStringLiteral("000002"), QStringLiteral("000001")));
    QVERIFY(matricula(*m_banco, QStringLiteral("000003"), QStringLiteral("000001"), 2023, QStringLiteral("N")));
    QVERIFY(matricula(*m_banco, QStringLiteral("000004"), QStringLiteral("000003")));
    QVERIFY(m_banco->exec(QStringLiteral("update tmatricula1 m join taluno a on a.Codigo = m.Aluno join tturma t on "
                                         "t.Codigo = m.Turma set m.Aluno1 = a.Aluno, m.Turma1 = t.Descricao")));
    QVERIFY(m_banco->exec(QStringLiteral(
        "insert into tnota (Codigo, Ano, Aluno, Aluno1, Turma, Turma1, Serie, Diciplina, Diciplina1, Nota1, Nota2, "
        "Nota3, Nota4, Nota5, ProvaFinal, F1, CH1, F2, CH2) values "
        // ANA: 0 in period 1, an empty mark, 4.99 and 5.0, a final exam of 4.5, TEATRO outside the curriculum
        "(1, 2023, '000001', 'ANA', '000001', '1º ANO A', '001', '000001', 'MATEMÁTICA', 0, 6, 4, null, 4.9, null, 3, "
        "40, 0, 0), "
        "(2, 2023, '000001', 'ANA', '000001', '1º ANO A', '001', '000003', 'PORTUGUÊS', null, 4.99, 5, null, null, 4.5, "
        "null, null, null, null), "
        "(3, 2023, '000001', 'ANA', '000001', '1º ANO A', '001', '000012', 'TEATRO', 7, 7, 7, null, null, null, 1, 10, "
        "null, null), "
        // BRUNO: exempt from ARTES (with a grade row), a row of another class, a council mark in ARTES
        "(4, 2023, '000002', 'BRUNO', '000001', '1º ANO A', '001', '000002', 'ARTES', 3, 3, 3, null, null, null, null, "
        "null, null, null), "
        "(5, 2023, '000002', 'BRUNO', '000002', '2º ANO B', '001', '000012', 'TEATRO', 8, null, null, null, null, 6, "
        "null, null, null, null), "
        "(6, 2023, '000002', 'BRUNO', '000001', '1º ANO A', '001', '000004', 'CIÊNCIAS', 6, 4, null, null, null, 7, null, "
        "null, null, null), "
        // CARLA (transferred): a mark of 5.0 exactly
        "(7, 2023, '000003', 'CARLA', '000001', '1º ANO A', '001', '000001', 'MATEMÁTICA', 5, 5, 5, 5, 5, null, null, "
        "null, null, null), "
        // DANIEL in class 000002 without an enrolment there
        "(8, 2023, '000004', 'DANIEL', '000002', '2º ANO B', '001', '000001', 'MATEMÁTICA', 9, null, null, null, null, "
        "null, null, null, null, null)")));
    QVERIFY(m_banco->exec(QStringLiteral("insert into tconceitos (Ano, Aluno, Disciplina, Situacao, Conceito1) values "
                                         "(2023, '000002', '000002', 'APR', 6.5), (2023, '000002', '000005', '', 7), "
                                         "(2023, '000003', '000001', 'REP', 4), (2022, '000001', '000001', 'REP', 1)")));
    QVERIFY(m_banco->exec(QStringLiteral("insert into tturmaano (ano, turma, turno) values (2023, '000003', 'Noite')")));
    // the school record the headers and signature lines print
    QVERIFY(m_banco->exec(QStringLiteral(
        "update tempresa set Empresa = 'ESCOLA MUNICIPAL MODELO', Cabecalho1 = 'PREFEITURA MUNICIPAL', Cabecalho2 = "
        "'SECRETARIA DE EDUCAÇÃO', Secretario = 'SÉRGIO SECRETÁRIO', SecretarioRegN = 'S-1', SecretarioAutN = 'SA-1', "
        "Diretor = 'DALVA DIRETORA', DiretorRegN = 'D-1', DiretorAutN = 'DA-1', subdiretor = 'VÍTOR VICE'")));
}

void TesteListasNotas::init()
{
    Contexto().reinicia();
    Contexto().AnoBase = 2023;
    Contexto().TipoUsuario = QStringLiteral("A");
    m_mensagens = std::make_unique<Mensagens::Gravador>();
}

void TesteListasNotas::cleanup()
{
    m_mensagens.reset();
}

void TesteListasNotas::boletimTurma()
{
    auto j = abre<TF_boletimTurma>(*m_banco);
    j->BtImprimir->click();
    QCOMPARE(m_mensagens->ultimo(), QStringLiteral("Informe a Turma!"));
    j->CbTurma->setCurrentIndex(j->CbTurma->findData(QStringLiteral("000001")));
    j->Periodo->button(2)->setChecked(true);
    j->BtImprimir->click();
    QVERIFY(j->impresso());
    // every enrolment of the class, the transferred student too, by name
    QCOMPARE(campos(j->QryMatriculados(), {"Aluno"}), (QStringList{"000001", "000002", "000003"}));
    // curriculum subjects first (empty cells without a grade row), then the others of the grade rows
    const QList<QVariantMap> &t = j->TblBoletim();
    const QStringList ana = campos(t.mid(0, 12), {"CodDisciplina", "Nota", "Falta", "CH"});
    QCOMPARE(ana.value(0), QStringLiteral("000001|6.0|-|-"));
    QCOMPARE(ana.value(1), QStringLiteral("000002|||"));
    QCOMPARE(ana.value(2), QStringLiteral("000003|5.0|-|-"));
    QCOMPARE(ana.value(11), QStringLiteral("000012|7.0|-|-"));   // outside the curriculum, after it
    // a grade row of another class: a row under that class
    QCOMPARE(campos(t.mid(12, 12), {"CodDisciplina", "CodTurma"}).value(11), QStringLiteral("000012|000002"));

    // period 1 in print: 0 prints 0.0 in red, an empty mark "-" in black
    j->Periodo->button(1)->setChecked(true);
    j->BtImprimir->click();
    const QList<Relatorio::Desenhado> itens = j->impresso()->itens();
    QCOMPARE(comCor(itens, "Nota").mid(0, 3), (QStringList{"0.0/r", "/k", "-/k"}));
    QCOMPARE(comCor(itens, "Nota").value(11), QStringLiteral("7.0/k"));
    const auto id = ApoioImpressao::porId(itens);
    QCOMPARE(id.value("CodAluno"), (QStringList{"000001", "000002", "000003"}));
    QCOMPARE(id.value("Trimestre").value(0), QStringLiteral("1º Unidade"));
    QCOMPARE(id.value("Serie").value(0), QStringLiteral("1ª SÉRIE"));
    QCOMPARE(id.value("Ano").value(0), QStringLiteral("2023"));
    QCOMPARE(id.value("Falta").value(0), QStringLiteral("3"));
    QCOMPARE(id.value("CH").value(0), QStringLiteral("40"));
    QCOMPARE(id.value("Abreviatura").value(0), QStringLiteral("MAT"));
    // the cards follow one another: no page per student
    QVERIFY(ApoioImpressao::comId(itens, "CodAluno").value(1).pagina == ApoioImpressao::comId(itens, "CodAluno").value(0).pagina);
    const QString d = ApoioImpressao::confereReferencia(itens, QStringLiteral("grades/referencias/boletim_turma.txt"));
    QVERIFY2(d.isEmpty(), qPrintable(d));
}

void TesteListasNotas::boletimTurmaPeloDiarioENaoVazio()
{
    auto j = abre<TF_boletimTurma>(*m_banco);
    // nobody enrolled in 2º ANO B: the grade book stands in
    j->CbTurma->setCurrentIndex(j->CbTurma->findData(QStringLiteral("000002")));
    j->BtImprimir->click();
    QCOMPARE(campos(j->QryMatriculados(), {"Aluno"}), (QStringList{"000002", "000004"}));
    QVERIFY(j->impresso());
    // a class with nobody and no grade rows
    QVERIFY(m_banco->exec(QStringLiteral("insert into tturma (Codigo, Descricao) values ('000008', 'VAZIA')")));
    auto k = abre<TF_boletimTurma>(*m_banco);
    k->CbTurma->setCurrentIndex(k->CbTurma->findData(QStringLiteral("000008")));
    k->BtImprimir->click();
    QCOMPARE(m_mensagens->ultimo(), QStringLiteral("Nenhum boletim para esta turma!"));
    QVERIFY(!k->impresso());
}

void TesteListasNotas::boletimTurmaLeSoASuaTurma()
{
    // 80 classes of 5 students, 12 subjects in every curriculum, a grade row per student and
    // subject: the cards of one class read its students, their rows and its curriculum, not the
    // school's curricula and classes
    BancoTeste b;
    QVERIFY(executa(b, {
        QStringLiteral("insert into tdisciplina (Codigo, Disciplina, Abreviatura, Reprova, Sequencia) select "
                       "lpad(seq, 6, '0'), concat('DISCIPLINA ', seq), concat('D', seq), 'S', char(64 + seq) from seq_1_to_12"),
        QStringLiteral("insert into tturma (Codigo, Descricao, Turma) select lpad(seq, 6, '0'), concat('TURMA ', seq), "
                       "concat('T', seq) from seq_1_to_80"),
        QStringLiteral("insert into titemturma (Turma, Disciplina) select lpad(t.seq, 6, '0'), lpad(d.seq, 6, '0') "
                       "from seq_1_to_80 t, seq_1_to_12 d"),
        QStringLiteral("insert into taluno (Codigo, Aluno) select lpad(seq, 6, '0'), concat('ALUNO ', seq) from seq_1_to_400"),
        QStringLiteral("insert into tmatricula1 (Aluno, Aluno1, Turma, Turma1, Ano) select lpad(seq, 6, '0'), "
                       "concat('ALUNO ', seq), lpad((seq - 1) div 5 + 1, 6, '0'), concat('TURMA ', (seq - 1) div 5 + 1), "
                       "2023 from seq_1_to_400"),
        QStringLiteral("insert into tnota (Ano, Aluno, Aluno1, Turma, Turma1, Diciplina, Diciplina1, Nota1) select 2023, "
                       "m.Aluno, m.Aluno1, m.Turma, m.Turma1, d.Codigo, d.Disciplina, 7 from tmatricula1 m, tdisciplina d"),
        QStringLiteral("analyze table tnota, tmatricula1, titemturma, tturma"),
    }));
    const QString turma = QStringLiteral("000002");
    const qint64 proprias = 5 * 12 + 12;
    LeiturasServidor leituras(b.db());
    const QList<QVariantMap> alunos = DadosImpressao::alunosBoletimTurma(b.db(), 2023, turma);
    const QList<QVariantMap> linhas = MontaBoletimTurma(alunos, NotasDoBoletimTurma(b.db(), 2023, alunos), 1);
    const LeiturasServidor::Lidas lidas = leituras.lidas();
    QVERIFY2(lidas.total() <= 3 * proprias, qPrintable(QStringLiteral("%1 linhas varridas e %2 lidas por índice")
                                                          .arg(lidas.varridas)
                                                          .arg(lidas.porIndice)));
    // the cards as before: the class's subjects in its curriculum, with their names
    QCOMPARE(linhas.size(), 5 * 12);
    QCOMPARE(campos(linhas.mid(0, 2), {"CodAluno", "CodTurma", "CodDisciplina", "Disciplina", "Abreviatura", "Nota"}),
             (QStringList{"000010|000002|000001|DISCIPLINA 1|D1|7.0", "000010|000002|000002|DISCIPLINA 2|D2|7.0"}));
}

void TesteListasNotas::semMedia()
{
    auto j = abre<TFSemMedia>(*m_banco);
    QCOMPARE(j->EdAno->text(), QStringLiteral("2023"));
    QCOMPARE(j->EdMedia->text(), QStringLiteral("5.00"));
    QCOMPARE(j->EdNotaFinal->text(), QStringLiteral("4.00"));
    // 4.99 and 0 are listed, 5.0 and empty marks are not; a final exam of 4.5 below 5.0 is
    QCOMPARE(campos(j->tblSemMedia(), {"Aluno", "Disciplina"}),
             (QStringList{"000001|000001", "000001|000003", "000002|000002", "000002|000004"}));
    // the class, the subject and the marks listed show whole; the name takes what is left
    auto inteiras = [&j] {
        const QAbstractItemModel *m = j->Grade->model();
        for (int c = 1; c < m->columnCount(); ++c)
            for (int r = 0; r < m->rowCount(); ++r)
                if (!j->Grade->isColumnHidden(c)
                    && j->Grade->fontMetrics().horizontalAdvance(m->index(r, c).data().toString()) >= j->Grade->columnWidth(c))
                    return false;
        return m->rowCount() > 0;
    };
    QTRY_VERIFY(inteiras());
    // only the final exam: PORTUGUÊS (4.5 at 5.0); BRUNO's 6 and 7 are not
    for (QCheckBox *c : j->CkPeriodo)
        c->setChecked(false);
    QCOMPARE(campos(j->tblSemMedia(), {"Aluno", "Disciplina"}), QStringList{"000001|000003"});
    QVERIFY(j->Grade->isColumnHidden(3));
    QVERIFY(!j->Grade->isColumnHidden(8));
    j->CkProvaFinal->setChecked(false);
    QVERIFY(j->tblSemMedia().isEmpty());
    j->BtImprimir->click();
    QCOMPARE(m_mensagens->ultimo(), QStringLiteral("Nenhum aluno sem média!"));
    // period 2 alone, one class and one subject
    j->CkPeriodo[1]->setChecked(true);
    QCOMPARE(campos(j->tblSemMedia(), {"Aluno", "Disciplina"}),
             (QStringList{"000001|000003", "000002|000002", "000002|000004"}));
    j->CbDisciplina->setCurrentIndex(j->CbDisciplina->findData(QStringLiteral("000003")));
    j->FiltraAlunosSemMedia();
    QCOMPARE(campos(j->tblSemMedia(), {"Aluno", "Nota1", "Nota2", "Final"}), QStringList{"000001|0|4.99|4.5"});
}

void TesteListasNotas::semMediaImpressa()
{
    auto j = abre<TFSemMedia>(*m_banco);
    j->CkPeriodo[2]->setChecked(false);
    j->CbTurma->setCurrentIndex(j->CbTurma->findData(QStringLiteral("000001")));
    j->FiltraAlunosSemMedia();
    j->BtImprimir->click();
    QVERIFY(j->impresso());
    const QList<Relatorio::Desenhado> itens = j->impresso()->itens();
    const auto id = ApoioImpressao::porId(itens);
    QCOMPARE(id.value("lbTitulo"), QStringList{"RELAÇÃO DE ALUNOS EM MÉDIA"});
    QCOMPARE(id.value("cab_Nota1"), QStringList{"1ª"});
    QCOMPARE(id.value("cab_Nota3"), QStringList{""});   // cleared: no head ...
    QCOMPARE(id.value("cab_Final"), QStringList{"PF"});
    QCOMPARE(id.value("Aluno1").value(0), QStringLiteral("ANA"));
    // ... and its values in white; an empty mark prints 0.0; mark 5 without a format
    QCOMPARE(comCor(itens, "Nota3").value(0), QStringLiteral("4.0/w"));
    QCOMPARE(comCor(itens, "Nota1").mid(0, 2), (QStringList{"0.0/k", "0.0/k"}));
    QCOMPARE(id.value("Nota5").mid(0, 2), (QStringList{"4.9", "0"}));
    QCOMPARE(id.value("Final").mid(0, 2), (QStringList{"0.0", "4.5"}));
}

void TesteListasNotas::planilhaNotas()
{
    auto j = abre<TF_PlanilhaNotas>(*m_banco);
    j->BtImprimir->click();
    QCOMPARE(m_mensagens->ultimo(), QStringLiteral("Informe a turma!"));
    j->escolheTurma(QStringLiteral("999999"));   // not found: nothing changes
    QVERIFY(j->Turma().isEmpty());
    j->escolheTurma(QStringLiteral("000001"));
    QCOMPARE(j->EdTurma->text(), QStringLiteral("1º ANO A"));
    j->Periodo->button(2)->setChecked(true);
    j->BtImprimir->click();
    QVERIFY(j->impresso());
    // by name; the first ten subjects by print-order letter; DIS for an exempt subject with a
    // grade row; the council mark over it and over a subject without a grade row
    QCOMPARE(campos(j->TblPlanilha(), {"aluno", "dn1", "dn2", "dn3", "dn4", "dn10"}),
             (QStringList{"ANA|6.0||5.0||", "BRUNO||6.5||7.0|", "CARLA|4.0||||"}));   // CARLA: the council's 4.0
    const QList<Relatorio::Desenhado> itens = j->impresso()->itens();
    const auto id = ApoioImpressao::porId(itens);
    QCOMPARE(id.value("D1"), QStringList{"MAT  "});
    QCOMPARE(id.value("D10"), QStringList{"MUS  "});   // CIÊNCIAS, the eleventh, is left out
    QCOMPARE(id.value("Turno"), QStringList{"Manhã"});
    QCOMPARE(id.value("lbTitulo"), QStringList{"PLANILHA DE RESULTADOS - UNIDADE"});
    QCOMPARE(id.value("lbPeriodo"), QStringList{"UNIDADE"});
    QCOMPARE(id.value("Periodo"), QStringList{"2ª Bimestre"});
    QCOMPARE(comCor(itens, "dn3"), (QStringList{"5.0/k", "/k", "/k"}));   // 4.99 prints 5.0, not below
    // period 1: BRUNO's exempt ARTES shows the council's mark, never DIS in red
    j->Periodo->button(1)->setChecked(true);
    j->BtImprimir->click();
    QCOMPARE(comCor(j->impresso()->itens(), "dn2").value(1), QStringLiteral("6.5/k"));
    QCOMPARE(comCor(j->impresso()->itens(), "dn1").value(0), QStringLiteral("0.0/r"));
    // the exemption alone prints DIS in black
    QVERIFY(m_banco->exec(QStringLiteral("delete from tconceitos where Aluno = '000002' and Disciplina = '000002'")));
    j->BtImprimir->click();
    QCOMPARE(comCor(j->impresso()->itens(), "dn2").value(1), QStringLiteral("DIS/k"));
    QVERIFY(m_banco->exec(QStringLiteral("insert into tconceitos (Ano, Aluno, Disciplina, Situacao, Conceito1) values "
                                         "(2023, '000002', '000002', 'APR', 6.5)")));
    const QString d = ApoioImpressao::confereReferencia(j->impresso()->itens(),
                                                        QStringLiteral("grades/referencias/planilha_notas.txt"));
    QVERIFY2(d.isEmpty(), qPrintable(d));
    // a class without students
    j->escolheTurma(QStringLiteral("000002"));
    j->BtImprimir->click();
    QCOMPARE(m_mensagens->ultimo(), QStringLiteral("Não existem alunos matrículados nesta turma!"));
}

void TesteListasNotas::planilhaTipoDoAno()
{
    // the year's settings row exists: its periods give the choices
    const QList<std::pair<int, QStringList>> casos{
        {2023, {"1ª Bimestre", "2ª Bimestre", "3ª Bimestre", "4ª Bimestre", "5ª Bimestre"}},
        {2024, {"1ª Unidade", "2ª Unidade", "3ª Unidade", "4ª Unidade"}},
        {2025, {"1º Trimestre", "2º Trimestre", "3º Trimestre"}}};
    for (const auto &[ano, esperado] : casos) {
        Contexto().AnoBase = ano;
        auto j = abre<TF_PlanilhaNotas>(*m_banco);
        QStringList textos;
        for (QAbstractButton *b : j->Periodo->buttons())
            textos << b->text();
        QCOMPARE(textos, esperado);
        QCOMPARE(j->Periodo->checkedId(), 1);
    }
}

void TesteListasNotas::somaNotas()
{
    auto j = abre<TF_SomaNotas>(*m_banco);
    QCOMPARE(j->windowTitle(), QStringLiteral("Relatório Cumulativo de Notas "));
    j->escolheTurma(QStringLiteral("000001"));
    j->Periodo->button(3)->setChecked(true);   // "1º a 3º Bimestre"
    j->BtImprimir->click();
    QVERIFY(j->impresso());
    // ANA: 0 + 6 + 4 = 10.0, 5.0 missing to 15.0; PORTUGUÊS 0 + 4.99 + 5 = 9.99 -> 10.0, 5.01 -> 5.0
    // BRUNO: ARTES exempt, no MATEMÁTICA row; CARLA: 15.0 reaches the target
    QCOMPARE(campos(j->TblPlanilha(), {"aluno", "dn1", "f01", "dn2", "f02", "dn3", "f03"}),
             (QStringList{"ANA|10.0|5.0|||10.0|5.0", "BRUNO|||DIS|||", "CARLA|15.0|||||"}));
    const auto id = ApoioImpressao::porId(j->impresso()->itens());
    QCOMPARE(id.value("Turma").value(0), QStringLiteral("1º ANO A/Manhã"));
    QCOMPARE(id.value("Ref").value(0), QStringLiteral("1º a 3º Bimestre"));
    QCOMPARE(id.value("D1").value(0), QStringLiteral("MAT"));
    QCOMPARE(id.value("aluno"), (QStringList{"ANA", "BRUNO", "CARLA"}));
    // a pass mark of 0 counts 5.0 per period
    Contexto().AnoBase = 2024;
    QVERIFY(m_banco->exec(QStringLiteral("insert into tmatricula1 (Aluno, Turma, Ano) values ('000001', '000001', 2024)")));
    QVERIFY(m_banco->exec(QStringLiteral("insert into tnota (Codigo, Ano, Aluno, Turma, Diciplina, Nota1, Nota2) values "
                                         "(50, 2024, '000001', '000001', '000001', 3, 4)")));
    auto k = abre<TF_SomaNotas>(*m_banco);
    k->escolheTurma(QStringLiteral("000001"));
    k->Periodo->button(2)->setChecked(true);
    k->BtImprimir->click();
    QCOMPARE(campos(k->TblPlanilha(), {"dn1", "f01"}), QStringList{"7.0|3.0"});
}

void TesteListasNotas::provaFinalConselho()
{
    auto j = abre<TF_AlunosSitua>(*m_banco);
    QCOMPARE(j->SpAno->value(), 2023);
    j->BtImprimir->click();
    QVERIFY(j->impresso());
    // ANA: a final exam; BRUNO: two final exams, listed once, and council rows ("" counts
    // as approved), class of the enrolment; CARLA: council only, "REP"
    QCOMPARE(campos(j->TblAlunosSai(), {"aluno", "turma", "turma1", "pf", "cc"}),
             (QStringList{"000001|000001|1º ANO A|S|", "000002|000001|1º ANO A|S|A", "000003|000001|1º ANO A||R"}));
    const auto id = ApoioImpressao::porId(j->impresso()->itens());
    QCOMPARE(id.value("lbSubtitulo"), QStringList{"REALIZARAM PROVA FINAL - CONSELHO DE CLASSE"});
    QCOMPARE(id.value("aluno1"), (QStringList{"ANA", "BRUNO", "CARLA"}));
    // a class name cut to 15 characters; another year without changing the working year
    QVERIFY(m_banco->exec(QStringLiteral("insert into tnota (Codigo, Ano, Aluno, Turma, Diciplina, ProvaFinal) values "
                                         "(60, 2022, '000004', '000003', '000001', 3)")));
    j->SpAno->setValue(2022);
    j->RbTurma->setChecked(true);
    j->BtImprimir->click();
    QCOMPARE(campos(j->TblAlunosSai(), {"aluno", "turma1", "pf", "cc"}),
             (QStringList{"000001|||R", "000004|TURMA COM NOME |S|"}));
    QCOMPARE(Contexto().AnoBase, 2023);
}

void TesteListasNotas::menusAbremAsJanelas()
{
    RegistroJanelas::limpa();
    RegistraNotas();
    // every entry of the main window that names one of these windows finds it registered
    const QStringList classes{"TF_Boletim", "TF_boletimTurma", "TFSemMedia", "TF_PlanilhaNotas", "TF_SomaNotas",
                              "TF_AlunosSitua"};
    QStringList nasEntradas;
    for (const MenusPrincipal::Entrada &e : MenusPrincipal::entradas())
        if (classes.contains(QLatin1String(e.abre)))
            nasEntradas << QLatin1String(e.abre);
    for (const MenusPrincipal::Botao &b : MenusPrincipal::botoes())
        if (classes.contains(QLatin1String(b.abre)))
            nasEntradas << QLatin1String(b.abre);
    nasEntradas.sort();
    QCOMPARE(nasEntradas, (QStringList{"TFSemMedia", "TF_AlunosSitua", "TF_Boletim", "TF_Boletim", "TF_PlanilhaNotas",
                                       "TF_SomaNotas", "TF_boletimTurma"}));
    for (const QString &c : classes)
        QVERIFY2(RegistroJanelas::existe(c), qPrintable(c));
    RegistroJanelas::limpa();
}

void TesteListasNotas::limitesDoAnoEmCadaImpressao()
{
    // another window loaded the thresholds of another year (9.0) after these windows showed:
    // each print still judges by the 5.0 of the year it prints
    const auto outroAno = [] {
        Contexto().MediaAno = 9;
        Contexto().NotaProvaFinalAno = 9;
    };
    {
        auto j = abre<TF_boletimTurma>(*m_banco);
        outroAno();
        j->CbTurma->setCurrentIndex(j->CbTurma->findData(QStringLiteral("000001")));
        j->BtImprimir->click();
        QVERIFY(j->impresso());
        QCOMPARE(comCor(j->impresso()->itens(), "Nota").value(11), QStringLiteral("7.0/k"));   // ANA's TEATRO
    }
    {
        auto j = abre<TF_PlanilhaNotas>(*m_banco);
        outroAno();
        j->escolheTurma(QStringLiteral("000001"));
        j->Periodo->button(2)->setChecked(true);
        j->BtImprimir->click();
        QVERIFY(j->impresso());
        QCOMPARE(comCor(j->impresso()->itens(), "dn1").value(0), QStringLiteral("6.0/k"));   // ANA's MATEMÁTICA
    }
    {
        auto j = abre<TF_SomaNotas>(*m_banco);
        outroAno();
        j->escolheTurma(QStringLiteral("000001"));
        j->Periodo->button(3)->setChecked(true);
        j->BtImprimir->click();
        QVERIFY(j->impresso());
        QCOMPARE(campos(j->TblPlanilha().mid(0, 1), {"dn1", "f01"}), QStringList{"10.0|5.0"});   // 15.0 - 10.0
    }
    {
        auto j = abre<TFSemMedia>(*m_banco);
        outroAno();
        j->FiltraAlunosSemMedia();
        QCOMPARE(j->EdMedia->text(), QStringLiteral("5.00"));
        QCOMPARE(j->EdNotaFinal->text(), QStringLiteral("4.00"));
        // CARLA's 5.0 and BRUNO's 6.0 stay off the list
        QCOMPARE(campos(j->tblSemMedia(), {"Aluno", "Disciplina"}),
                 (QStringList{"000001|000001", "000001|000003", "000002|000002", "000002|000004"}));
    }
}

QTEST_MAIN(TesteListasNotas)
#include "tst_listasnotas.moc"
