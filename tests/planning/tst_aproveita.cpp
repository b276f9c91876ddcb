// The remote-lesson achievement sheet: the classes of the year (a teacher's own), the week list,
// the marks of the weeks ticked with their colours against the pass mark, the curriculum check,
// and the print of many classes that Escape stops.
#include "ApoioImpressao.h"
#include "ApoioPlanos.h"
#include "ApoioRemoto.h"
#include "Consulta.h"
#include "EditData.h"
#include "Escolhas.h"
#include "ExecucaoLonga.h"
#include "JanelaEspera.h"
#include "remoto/Aproveitamento.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <QtTest/QTest>

using namespace ApoioRemoto;

namespace {

QDate dia(const char *texto) { return QDate::fromString(QLatin1String(texto), QStringLiteral("dd/MM/yyyy")); }

// Marks "Monday:student:subject:mark[:year]" separated by ";", in the order given.
bool notas(const BancoTeste &b, const QString &texto)
{
    QStringList sql;
    for (const QString &n : texto.split(u';', Qt::SkipEmptyParts)) {
        const QStringList p = n.trimmed().split(u':');
        sql << QStringLiteral("insert into taproveita (semana, aluno, disciplina, professor, ano, nota) values "
                              "('%1', '%2', '%3', '000001', %5, %4)")
                   .arg(dia(qPrintable(p.at(0))).toString(Qt::ISODate), p.at(1), p.at(2), p.at(3),
                        p.value(4, QString::number(Ano)));
    }
    return executa(b, sql);
}

QStringList turmasDaLista(const QListWidget *l)
{
    QStringList r;
    for (int i = 0; i < l->count(); ++i)
        r << l->item(i)->text();
    return r;
}

// A student's line of a sheet: the texts of the ten marks and the average, a mark drawn in
// red followed by "*".
QString linha(const QList<Relatorio::Desenhado> &itens, int documento, int linha)
{
    QStringList r;
    for (int k = 1; k <= 11; ++k) {
        const QString id = k <= 10 ? QStringLiteral("nota%1").arg(k, 2, 10, QLatin1Char('0')) : QStringLiteral("media");
        for (const auto &d : ApoioImpressao::comId(itens, id))
            if (d.documento == documento && d.linha == linha)
                r << d.texto
                         + (d.texto.isEmpty()           ? QString()
                            : d.cor == QColor(Qt::red)  ? QStringLiteral("*")
                            : d.cor == QColor(Qt::blue) ? QString()
                                                        : QStringLiteral("?"));
    }
    return r.join(u'|');
}

} // namespace

class TesteAproveita : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void turmasSemanasEMensagens();
    void professorVeSoSuasTurmas();
    void notasECores_data();
    void notasECores();
    void semDisciplinaNemProfessor();
    void turmaSemADisciplinaNaGrade();
    void impressaoInterrompida();

private:
    std::unique_ptr<TF_Aproveita> abre();
    // The subject and the teacher chosen through the search dialog.
    void escolhe(TF_Aproveita &w);
    std::unique_ptr<BancoTeste> m_banco;
    QString m_con;
    std::vector<std::unique_ptr<LoteRelatorios>> m_impressos;
};

void TesteAproveita::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    m_con = QStringLiteral("janela_") + m_banco->nome();
    m_banco->outraConexao(m_con);
}

void TesteAproveita::init()
{
    contexto();
    m_banco->esvaziaTabelas();
    QVERIFY(escola(*m_banco));
    // MATEMÁTICA in the curricula of 1º ANO A and 2º ANO A; 1º ANO B has HISTÓRIA only
    QVERIFY(m_banco->exec(QStringLiteral("insert into titemturma (Turma, Disciplina, Disciplina1) values "
                                         "('000001', '000001', 'MATEMÁTICA'), ('000003', '000001', 'MATEMÁTICA'), "
                                         "('000002', '000002', 'HISTÓRIA')")));
    F_Consulta = new TF_Consulta(nullptr, m_con);
    m_impressos.clear();
}

void TesteAproveita::cleanup()
{
    delete F_Consulta;
    F_Consulta = nullptr;
    m_impressos.clear();
    Contexto().reinicia();
}

std::unique_ptr<TF_Aproveita> TesteAproveita::abre()
{
    auto w = std::make_unique<TF_Aproveita>(nullptr, m_con);
    w->show();
    w->aoImprimir = [this](std::unique_ptr<LoteRelatorios> l) { m_impressos.push_back(std::move(l)); };
    return w;
}

void TesteAproveita::escolhe(TF_Aproveita &w)
{
    respondeConsulta(QStringLiteral("000001"));
    w.SpeedButton1Click();
    QCOMPARE(Contexto().TipoConsulta, int(ModoConsulta::Disciplinas));
    respondeConsulta(QStringLiteral("000001"));
    w.SpeedButton3Click();
    QCOMPARE(Contexto().TipoConsulta, int(ModoConsulta::Professores));
    QCOMPARE(w.Edit1->text(), QStringLiteral("MATEMÁTICA"));
    QCOMPARE(w.Edit2->text(), QStringLiteral("LÚCIA"));
}

void TesteAproveita::turmasSemanasEMensagens()
{
    // the school record's start of the distribution does not number this list's weeks
    QVERIFY(m_banco->exec(QStringLiteral("update tempresa set dtdistribui = '2021-03-01'")));
    Mensagens::Gravador msgs;
    const auto w = abre();
    QCOMPARE(w->windowTitle(), QStringLiteral("Planilha Aproveitamento de Aulas Remotas"));
    QCOMPARE(turmasDaLista(w->CheckListBox2), (QStringList{"1º ANO A", "1º ANO B", "2º ANO A", "3º ANO A"}));
    QCOMPARE(w->Label4->text(), QStringLiteral("Digite <ESC> Para interromper a impressão"));

    QVERIFY(!w->BitBtn5Click());
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Data inicial não informada")});
    w->DateEdit2->setData(dia("03/03/2021"));
    QCOMPARE(w->DateEdit2->Data(), dia("08/03/2021"));
    QCOMPARE(w->CheckListBox1->count(), 14);
    QCOMPARE(w->CheckListBox1->item(0)->text(), QStringLiteral("08/03/2021 a 13/03/2021 (10)"));
    w->DateEdit2->setData(dia("01/03/2021"));
    QCOMPARE(w->CheckListBox1->item(0)->text(), QStringLiteral("01/03/2021 a 06/03/2021 (9)"));
    QVERIFY(!w->BitBtn5Click());
    QCOMPARE(msgs.ultimo(), QStringLiteral("Selecione uma Turma"));

    // the sheet has ten week columns: more weeks ticked are refused, not dropped
    w->marcaTurma(QStringLiteral("000001"));
    for (int s = 1; s <= 11; ++s)
        w->marcaSemana(s);
    msgs.limpa();
    QVERIFY(!w->BitBtn5Click());
    QCOMPARE(msgs.textos(),
             QStringList{QStringLiteral("A planilha tem 10 semanas: desmarque 1 das semanas selecionadas.")});
    QVERIFY(m_impressos.empty());
    w->marcaSemana(11, false);
    QVERIFY(w->BitBtn5Click());
    QCOMPARE(m_impressos.size(), size_t(1));
}

void TesteAproveita::professorVeSoSuasTurmas()
{
    // linked to 1º ANO A this year and to 1º ANO B in 2020 only
    contexto(QStringLiteral("P"));
    const auto w = abre();
    QCOMPARE(turmasDaLista(w->CheckListBox2), QStringList{"1º ANO A"});
}

void TesteAproveita::notasECores_data()
{
    QTest::addColumn<QList<int>>("semanas"); // items of the list from 01/03/2021
    QTest::addColumn<QStringList>("caixas"); // Monday of each week box drawn
    QTest::addColumn<QStringList>("linhas"); // per student: marks 1..10 and the average; red "*"
    // ANA: 6.0, none, 4.0; BRUNO: 4.955 (4.96, below 5.00) and a 0 that is no mark; CARLA none;
    // ANA's 22/03 kept twice (7.0 first, then 3.0); marks of another subject or year not hers
    QTest::newRow("três semanas") << QList<int>{1, 2, 3} << QStringList{"01/03/2021", "08/03/2021", "15/03/2021"}
                                  << QStringList{"6.00||4.00*||||||||5.00", "4.96*||||||||||4.96*", "||||||||||"};
    QTest::newRow("segunda e quarta") << QList<int>{2, 4} << QStringList{"08/03/2021", "22/03/2021"}
                                      << QStringList{"|7.00|||||||||7.00", "||||||||||", "||||||||||"};
}

void TesteAproveita::notasECores()
{
    QFETCH(QList<int>, semanas);
    QFETCH(QStringList, caixas);
    QFETCH(QStringList, linhas);
    QVERIFY(notas(*m_banco, QStringLiteral("01/03/2021:000001:000001:6; 15/03/2021:000001:000001:4; "
                                           "01/03/2021:000002:000001:4.955; 15/03/2021:000002:000001:0; "
                                           "22/03/2021:000001:000001:7; 22/03/2021:000001:000001:3; "
                                           "08/03/2021:000003:000002:9; 08/03/2021:000001:000001:8:2020")));
    Mensagens::Gravador msgs;
    const auto w = abre();
    escolhe(*w);
    w->DateEdit2->setData(dia("01/03/2021"));
    for (int s : semanas)
        w->marcaSemana(s);
    w->marcaTurma(QStringLiteral("000001"));
    QVERIFY(w->BitBtn5Click());
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(m_impressos.size(), size_t(1));
    const auto itens = m_impressos.front()->itens();
    const auto porId = ApoioImpressao::porId(itens);
    QCOMPARE(porId.value(QStringLiteral("lbTitulo")), QStringList{"PLANILHA DE APROVEITAMENTO DAS AULAS REMOTAS"});
    QCOMPARE(porId.value(QStringLiteral("Professor")), QStringList{"PROFESSOR: LÚCIA"});
    QCOMPARE(porId.value(QStringLiteral("Disciplina")), QStringList{"DISCIPLINA: MATEMÁTICA"});
    QCOMPARE(porId.value(QStringLiteral("Turma")), QStringList{"TURMA: 1º ANO A"});
    QCOMPARE(porId.value(QStringLiteral("Ano")), QStringList{"ANO: 2021"});
    QStringList segundas;
    for (int k = 1; k <= 10; ++k) {
        segundas << porId.value(QStringLiteral("Segunda%1").arg(k));
        QCOMPARE(ApoioImpressao::comId(itens, QStringLiteral("cxSemana%1").arg(k)).size(), 1);
    }
    QCOMPARE(segundas, caixas);
    QCOMPARE(porId.value(QStringLiteral("aluno")), (QStringList{"ANA", "BRUNO", "CARLA"}));
    QStringList obtidas;
    for (int i = 0; i < 3; ++i)
        obtidas << linha(itens, 0, i);
    QCOMPARE(obtidas, linhas);
    QVERIFY(porId.value(QStringLiteral("lbNota")).value(0).startsWith(QStringLiteral("A cada atividade do aluno")));
}

void TesteAproveita::semDisciplinaNemProfessor()
{
    QVERIFY(notas(*m_banco, QStringLiteral("01/03/2021:000001:000001:6")));
    Mensagens::Gravador msgs;
    const auto w = abre();
    w->DateEdit2->setData(dia("01/03/2021"));
    w->marcaSemana(1);
    w->marcaTurma(QStringLiteral("000001"));
    QVERIFY(w->BitBtn5Click());
    QCOMPARE(msgs.textos(), QStringList());
    const auto porId = ApoioImpressao::porId(m_impressos.front()->itens());
    QCOMPARE(porId.value(QStringLiteral("Professor")), QStringList{"PROFESSOR: "});
    QCOMPARE(porId.value(QStringLiteral("Disciplina")), QStringList{"DISCIPLINA: "});
    // without a subject no mark is found
    QCOMPARE(porId.value(QStringLiteral("nota01")), (QStringList{"", "", ""}));

    // a subject chosen and then cleared leaves the header blank again
    escolhe(*w);
    w->Disciplina->BtLimpa->click();
    w->Professor->BtLimpa->click();
    QVERIFY(w->BitBtn5Click());
    QCOMPARE(ApoioImpressao::porId(m_impressos.back()->itens()).value(QStringLiteral("Disciplina")),
             QStringList{"DISCIPLINA: "});
}

void TesteAproveita::turmaSemADisciplinaNaGrade()
{
    Mensagens::Gravador msgs;
    const auto w = abre();
    w->DateEdit2->setData(dia("01/03/2021"));
    w->marcaSemana(1);
    w->marcaTurma(QStringLiteral("000002"));
    // checked as the subject is chosen: a warning, the subject stays
    w->CheckBox5->setChecked(true);
    respondeConsulta(QStringLiteral("000001"));
    w->SpeedButton1Click();
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Disciplina não cadastrada na grade da turma!")});
    QCOMPARE(w->Edit1->text(), QStringLiteral("MATEMÁTICA"));

    // the class alone: nothing printed
    msgs.limpa();
    QVERIFY(!w->BitBtn5Click());
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Disciplina não cadastrada na grade da turma!")});
    QVERIFY(m_impressos.empty());

    // with another class: that one printed, this one named and left out
    msgs.limpa();
    w->marcaTurma(QStringLiteral("000001"));
    QVERIFY(w->BitBtn5Click());
    QCOMPARE(msgs.textos(),
             QStringList{QStringLiteral("Disciplina não cadastrada na grade da turma!\nTurma: 1º ANO B")});
    QCOMPARE(m_impressos.size(), size_t(1));
    QCOMPARE(m_impressos.front()->documentos(), 1);
    QCOMPARE(ApoioImpressao::porId(m_impressos.front()->itens()).value(QStringLiteral("Turma")),
             QStringList{"TURMA: 1º ANO A"});

    // not asked to check the curriculum: the class whose curriculum lacks the subject prints too
    msgs.limpa();
    w->CheckBox5->setChecked(false);
    QVERIFY(w->BitBtn5Click());
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(ApoioImpressao::porId(m_impressos.back()->itens()).value(QStringLiteral("Turma")),
             (QStringList{"TURMA: 1º ANO A", "TURMA: 1º ANO B"}));

    // a class without any curriculum, and no subject chosen: never printed
    msgs.limpa();
    w->Disciplina->limpa();
    w->marcaTurma(QStringLiteral("000001"), false);
    w->marcaTurma(QStringLiteral("000002"), false);
    w->marcaTurma(QStringLiteral("000004"));
    QVERIFY(!w->BitBtn5Click());
    QCOMPARE(msgs.textos(), QStringList{QStringLiteral("Disciplina não cadastrada na grade da turma!")});
}

void TesteAproveita::impressaoInterrompida()
{
    QVERIFY(m_banco->exec(QStringLiteral("insert into titemturma (Turma, Disciplina) values ('000002', '000001')")));
    Mensagens::Gravador msgs;
    const auto w = abre();
    escolhe(*w);
    w->DateEdit2->setData(dia("01/03/2021"));
    w->marcaSemana(1);
    for (const char *t : {"000003", "000001", "000002"})
        w->marcaTurma(QLatin1String(t));
    int feitas = 0;
    w->aposTurma = [&](int n) {
        feitas = n;
        QVERIFY(w->emExecucao());
        QVERIFY(!w->BitBtn5->isEnabled());
        // a second run does not start while this one is under way
        QVERIFY(!w->BitBtn5Click());
        if (n == 1) {
            // the wait window says how to stop the print, and takes Escape (or "Cancelar")
            QVERIFY(frmAtualizando);
            QVERIFY2(frmAtualizando->mensagem().endsWith(QStringLiteral("Digite <ESC> Para interromper a impressão")),
                     qPrintable(frmAtualizando->mensagem()));
            QVERIFY(!frmAtualizando->BtCancelar->isHidden());
            QTest::keyClick(frmAtualizando, Qt::Key_Escape);
        }
    };
    QVERIFY(w->BitBtn5Click());
    // stopped before the second class; what was made is shown, and the window says so
    QCOMPARE(feitas, 1);
    QCOMPARE(msgs.ultimo(), QStringLiteral("Impressão interrompida! Foram montadas as folhas de 1 de 3 turmas."));
    QCOMPARE(m_impressos.size(), size_t(1));
    QCOMPARE(m_impressos.front()->documentos(), 1);
    QVERIFY(!w->emExecucao());
    QVERIFY(!ExecucaoLonga::emAndamento(w->objectName()));
    QVERIFY(w->BitBtn5->isEnabled());

    // not interrupted: one sheet per class, in the order of the list
    msgs.limpa();
    w->aposTurma = {};
    QVERIFY(w->BitBtn5Click());
    QCOMPARE(msgs.textos(), QStringList());
    QCOMPARE(m_impressos.back()->documentos(), 3);
    QCOMPARE(ApoioImpressao::porId(m_impressos.back()->itens()).value(QStringLiteral("Turma")),
             (QStringList{"TURMA: 1º ANO A", "TURMA: 1º ANO B", "TURMA: 2º ANO A"}));
}

QTEST_MAIN(TesteAproveita)
#include "tst_aproveita.moc"
