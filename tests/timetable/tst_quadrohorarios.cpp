#include "ApoioQuadro.h"
#include "Contexto.h"
#include "Dataset.h"
#include "Mensagens.h"
#include "QuadroHorarios.h"
#include "RegistraHorarios.h"
#include "RegistroJanelas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QtTest/QTest>

using namespace ApoioQuadro;

namespace {

// The loads of 2026 the tests start from (teacher, subject, weekly lessons):
//  1 ANO A (M): ANA MATEMÁTICA 2, BRUNO HISTÓRIA 3;  2 ANO B (M): ANA MATEMÁTICA 4;
//  4 ANO D (I): ANA MATEMÁTICA 2;  3 ANO C (T): DAVI ARTES 2, CARLA ARTES 2 (CARLA has no class
//  in 2026: not loaded); and a load of 2025.
const char *const Cargas =
    "insert into profdisc (turma, professor, disciplina, naulas, auladupla, turno, ano) values "
    "('000001', '000001', '000001', 2, 'N', 'M', 2026), ('000001', '000002', '000002', 3, 'S', 'M', 2026), "
    "('000002', '000001', '000001', 4, 'N', 'M', 2026), ('000004', '000001', '000001', 2, 'N', 'I', 2026), "
    "('000003', '000004', '000003', 2, 'N', 'T', 2026), ('000003', '000003', '000003', 2, 'N', 'T', 2026), "
    "('000001', '000001', '000001', 9, 'N', 'M', 2025)";

QCheckBox *marca(TF_QuadroHorarios &w, const QString &celula)
{
    return w.findChild<QCheckBox *>(QStringLiteral("m") + celula);
}

QToolButton *botao(TF_QuadroHorarios &w, int numero)
{
    return w.findChild<QToolButton *>(QStringLiteral("SpeedButton%1").arg(numero));
}

QString texto(TF_QuadroHorarios &w, const QString &nome)
{
    const QLabel *l = w.findChild<QLabel *>(nome);
    return l ? l->text() : QStringLiteral("<sem %1>").arg(nome);
}

// The captions of the visible buttons of a palette row, red ones marked with "*".
QString botoesDaLinha(TF_QuadroHorarios &w, int linha)
{
    QStringList r;
    for (int k = 1; k <= 10; ++k) {
        const QToolButton *b = botao(w, 10 * (linha - 1) + k);
        if (!b->isHidden())
            r << b->text() + (b->palette().color(QPalette::ButtonText) == Qt::red ? QStringLiteral("*") : QString());
    }
    return r.join(u' ');
}

QStringList marcadas(TF_QuadroHorarios &w)
{
    QStringList r;
    for (QCheckBox *m : w.marcas)
        if (m->isChecked())
            r << m->objectName().mid(1);
    return r;
}

void escolhe(QComboBox *c, const QString &codigo)
{
    c->setCurrentIndex(c->findData(codigo));
    emit c->activated(c->currentIndex());
}

} // namespace

class TesteQuadroHorarios : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void abertura();
    void colocacao_data();
    void colocacao();
    void limpeza();
    void turnoAntigoNaoAparece();
    void entradaRecusada();
    void edicaoDasCargas();
    void duplicarEMontar();
    void gravacaoQueFalhaMantemAJanela();
    void registroEVisualizador();

private:
    std::unique_ptr<TF_QuadroHorarios> abre();
    std::unique_ptr<BancoTeste> m_banco;
    QString m_con;
};

void TesteQuadroHorarios::initTestCase()
{
    m_banco = std::make_unique<BancoTeste>();
    m_con = QStringLiteral("janela_") + m_banco->nome();
    m_banco->outraConexao(m_con);
}

void TesteQuadroHorarios::init()
{
    Contexto().reinicia();
    Contexto().AnoBase = Ano;
    Contexto().TipoUsuario = QStringLiteral("A");
    m_banco->esvaziaTabelas();
    QVERIFY(escola(*m_banco));
    QVERIFY(m_banco->exec(QString::fromUtf8(Cargas)));
}

void TesteQuadroHorarios::cleanup()
{
    Dataset::defineSomenteLeituraGeral(false);
    Contexto().reinicia();
}

std::unique_ptr<TF_QuadroHorarios> TesteQuadroHorarios::abre()
{
    auto w = std::make_unique<TF_QuadroHorarios>(nullptr, m_con);
    w->show();
    return w;
}

void TesteQuadroHorarios::abertura()
{
    Mensagens::Gravador msgs;
    const auto w = abre();
    QVERIFY(msgs.textos().isEmpty());
    QCOMPARE(w->windowTitle(), QStringLiteral("Montar quadro de horários"));
    QCOMPARE(w->PageControl1->currentIndex(), 0);
    QStringList abas;
    for (int i = 0; i < w->PageControl1->count(); ++i)
        abas << w->PageControl1->tabText(i);
    QCOMPARE(abas, (QStringList{"Professores", "Disciplinas", "Turmas", "Turma x Professor x Disciplina",
                                "Quadro horário - Turma", "Quadro de horário - Professor", "Quadro horários - Turno"}));
    QCOMPARE(Contexto().AnoConsulta, Ano);

    // the teachers with a class in the year, by name, with their days off
    QCOMPARE(w->DBGrid1->model()->rowCount(), 3);
    QCOMPARE(w->DBEdit2->text(), QStringLiteral("ANA LIMA"));
    QVERIFY(w->DBCheckBox7->isChecked());
    QVERIFY(!w->DBCheckBox11->isChecked());
    QCOMPARE(w->DBGrid3->model()->rowCount(), 6);
    QCOMPARE(w->DBGrid3->model()->index(3, 2).data().toString(), QStringLiteral("I"));
    QCOMPARE(w->DBGrid3->model()->index(5, 2).data().toString(), QString()); // "Diurno"
    // the year's loads whose teacher has a class this year
    QCOMPARE(w->DBGrid4->model()->rowCount(), 5);
    // the 25 cells of every class of the year
    QCOMPARE(m_banco->valor(QStringLiteral("select count(*) from quadro where ano = 2026")).toInt(), 6 * 25);

    // the first class by name, its palette in the order of the teachers' codes
    QCOMPARE(w->DBLookupComboBox4->currentText(), QStringLiteral("1 ANO A"));
    QCOMPARE(w->TurmaAtual, QStringLiteral("000001"));
    QCOMPARE(w->TurnoAtual, QStringLiteral("M"));
    QCOMPARE(texto(*w, QStringLiteral("Label81")), QStringLiteral("MATEMÁTICA"));
    QCOMPARE(texto(*w, QStringLiteral("Label82")), QStringLiteral("HISTÓRIA"));
    QCOMPARE(texto(*w, QStringLiteral("Label83")), QString());
    QCOMPARE(botoesDaLinha(*w, 1), QStringLiteral("1 2"));
    QCOMPARE(botoesDaLinha(*w, 2), QStringLiteral("1 2 3"));
    QCOMPARE(w->findChild<QGroupBox *>(QStringLiteral("Paleta"))->title(), QStringLiteral("DISCIPLINAS -  AULAS"));

    // another class: its cells and its palette
    QVERIFY(executa(*m_banco, celulas(QStringLiteral("000004:I:21:000001:000001"))));
    escolhe(w->DBLookupComboBox4, QStringLiteral("000004"));
    QCOMPARE(w->TurnoAtual, QStringLiteral("I"));
    QCOMPARE(texto(*w, QStringLiteral("Label30")), QStringLiteral("MATEMÁTICA"));
    QCOMPARE(texto(*w, QStringLiteral("Label35")), QStringLiteral("ANA LIMA"));
    QCOMPARE(botoesDaLinha(*w, 1), QStringLiteral("1* 2"));

    // opening again makes no new cell
    const auto w2 = abre();
    QCOMPARE(m_banco->valor(QStringLiteral("select count(*) from quadro where ano = 2026")).toInt(), 6 * 25);
}

void TesteQuadroHorarios::colocacao_data()
{
    QTest::addColumn<QString>("antes");      // cells written first
    QTest::addColumn<QString>("marcas");     // ticked cells of 1 ANO A
    QTest::addColumn<int>("linha");          // palette row clicked
    QTest::addColumn<QString>("mensagens");  // messages shown, "|" between
    QTest::addColumn<QStringList>("depois"); // placed cells of 1 ANO A (shift M)
    QTest::addColumn<QString>("ficam");      // cells still ticked

    const QString mat = QStringLiteral("/000001/000001"), his = QStringLiteral("/000002/000002");
    QTest::newRow("livres") << ""
                            << "31,32" << 1 << "" << QStringList{"31" + mat, "32" + mat} << "";
    QTest::newRow("carga já alocada") << "000001:M:22:000001:000001;000001:M:23:000001:000001"
                                      << "31" << 1 << "Alocação máxima para a disciplina MATEMÁTICA na turma"
                                      << QStringList{"22" + mat, "23" + mat} << "31";
    QTest::newRow("carga alcançada no meio") << ""
                                             << "31,32,33,34" << 1 << "" << QStringList{"31" + mat, "32" + mat} << "";
    QTest::newRow("folga na segunda") << ""
                                      << "21,31" << 1 << "Professor com folga na segunda-feira!"
                                      << QStringList{"31" + mat} << "";
    QTest::newRow("folga na sexta, depois dos outros dias")
        << ""
        << "61,31,41" << 2 << "Professor com folga na sexta-feira!" << QStringList{"31" + his, "41" + his} << "";
    QTest::newRow("choque em outra turma do turno")
        << "000002:M:32:000001:000001"
        << "32,33" << 1 << "Professor alocado na turma 2 ANO B" << QStringList{"33" + mat} << "";
    QTest::newRow("turma integral no mesmo tempo") << "000004:I:32:000001:000001"
                                                   << "32" << 1 << "" << QStringList{"32" + mat} << "";
    QTest::newRow("célula ocupada fica") << "000001:M:31:000002:000002"
                                         << "31,32" << 1 << "" << QStringList{"31" + his, "32" + mat} << "";
    QTest::newRow("mensagens na ordem dos dias")
        << "000002:M:33:000001:000001"
        << "33,21,45" << 1 << "Professor com folga na segunda-feira!|Professor alocado na turma 2 ANO B"
        << QStringList{"45" + mat} << "";
}

void TesteQuadroHorarios::colocacao()
{
    QFETCH(QString, antes);
    QFETCH(QString, marcas);
    QFETCH(int, linha);
    QFETCH(QString, mensagens);
    QFETCH(QStringList, depois);
    QFETCH(QString, ficam);

    // ANA (row 1) has Monday off, BRUNO (row 2) Friday
    Mensagens::Gravador msgs;
    const auto w = abre();
    QVERIFY(executa(*m_banco, celulas(antes)));
    for (const QString &c : marcas.split(u',', Qt::SkipEmptyParts))
        marca(*w, c)->setChecked(true);
    // button 7 or button 1 of a row: the same run
    QTest::mouseClick(botao(*w, 10 * (linha - 1) + 1), Qt::LeftButton);
    QCOMPARE(msgs.textos().join(u'|'), mensagens);
    QCOMPARE(ocupadas(*m_banco, QStringLiteral("000001"), QStringLiteral("M")), depois);
    QCOMPARE(marcadas(*w).join(u','), ficam);
}

void TesteQuadroHorarios::limpeza()
{
    Mensagens::Gravador msgs;
    const auto w = abre();
    QVERIFY(executa(*m_banco, celulas(QStringLiteral("000001:M:21:000001:000001;000001:M:22:000002:000002;"
                                                     "000002:M:21:000001:000001"))));
    QVERIFY(m_banco->exec(QStringLiteral("insert into quadro (diatempo, turma, turno, professor, disciplina, ano) "
                                         "values ('21', '000001', 'M', '000001', '000001', 2025)")));
    escolhe(w->DBLookupComboBox4, QStringLiteral("000001"));
    QCOMPARE(texto(*w, QStringLiteral("Label31")), QStringLiteral("HISTÓRIA"));
    // the ticked cells, taken or free
    marca(*w, QStringLiteral("21"))->setChecked(true);
    marca(*w, QStringLiteral("23"))->setChecked(true);
    QTest::mouseClick(w->BitBtn5, Qt::LeftButton);
    QCOMPARE(ocupadas(*m_banco, QStringLiteral("000001"), QStringLiteral("M")), QStringList{"22/000002/000002"});
    QCOMPARE(texto(*w, QStringLiteral("Label30")), QString());
    QVERIFY(marcadas(*w).isEmpty());

    // the whole year: No clears nothing but shows the first class
    escolhe(w->DBLookupComboBox4, QStringLiteral("000002"));
    msgs.responde({false});
    QTest::mouseClick(w->Button3, Qt::LeftButton);
    QCOMPARE(msgs.ultimo(), QStringLiteral("Confirma a eliminação do quadro de horários de todas as turmas?"));
    QCOMPARE(w->TurmaAtual, QStringLiteral("000001"));
    QCOMPARE(w->DBLookupComboBox4->currentText(), QStringLiteral("1 ANO A"));
    QCOMPARE(ocupadas(*m_banco, QStringLiteral("000002"), QStringLiteral("M")).size(), 1);
    msgs.responde({true});
    QTest::mouseClick(w->Button3, Qt::LeftButton);
    QCOMPARE(m_banco->valor(QStringLiteral("select count(*) from quadro where ano = 2026 and disciplina is not null"))
                 .toInt(),
             0);
    QCOMPARE(m_banco->valor(QStringLiteral("select count(*) from quadro where ano = 2025 and disciplina is not null"))
                 .toInt(),
             1);
    QCOMPARE(texto(*w, QStringLiteral("Label31")), QString());
}

void TesteQuadroHorarios::turnoAntigoNaoAparece()
{
    // 1 ANO A kept lessons under the afternoon, its shift before; now it is a morning class
    QVERIFY(executa(*m_banco, celulas(QStringLiteral("000001:T:21:000002:000002;000001:T:22:000001:000001"))));
    Mensagens::Gravador msgs;
    const auto w = abre();
    QCOMPARE(texto(*w, QStringLiteral("Label30")), QString());
    QCOMPARE(texto(*w, QStringLiteral("Label31")), QString());
    // nor counted on the palette of the class's shift
    QCOMPARE(botoesDaLinha(*w, 1), QStringLiteral("1 2"));
    marca(*w, QStringLiteral("21"))->setChecked(true);
    QTest::mouseClick(botao(*w, 11), Qt::LeftButton);
    QVERIFY(msgs.textos().isEmpty());
    QCOMPARE(ocupadas(*m_banco, QStringLiteral("000001"), QStringLiteral("M")), QStringList{"21/000002/000002"});
}

void TesteQuadroHorarios::entradaRecusada()
{
    // a load of 3 ANO C without a subject comes first on its palette
    QVERIFY(m_banco->exec(QStringLiteral("insert into profdisc (turma, professor, disciplina, naulas, auladupla, "
                                         "turno, ano) values ('000003', '000004', '', 2, 'N', 'T', 2026)")));
    Mensagens::Gravador msgs;
    const auto w = abre();
    escolhe(w->DBLookupComboBox4, QStringLiteral("000003"));
    QCOMPARE(texto(*w, QStringLiteral("Label81")), QString());
    QCOMPARE(texto(*w, QStringLiteral("Label82")), QStringLiteral("ARTES"));
    marca(*w, QStringLiteral("31"))->setChecked(true);
    QTest::mouseClick(botao(*w, 1), Qt::LeftButton);
    QCOMPARE(msgs.ultimo(), QStringLiteral("Esta linha não tem professor e disciplina: escolha-os na aba "
                                           "\"Turma x Professor x Disciplina\"."));
    QVERIFY(ocupadas(*m_banco, QStringLiteral("000003"), QStringLiteral("T")).isEmpty());

    // the teacher deleted from the register meanwhile: said, nothing written
    QVERIFY(m_banco->exec(QStringLiteral("delete from tprofessor where Codigo = '000004'")));
    QTest::mouseClick(botao(*w, 11), Qt::LeftButton);
    QCOMPARE(msgs.ultimo(), QStringLiteral("O professor de código 000004 não está mais cadastrado."));
    QVERIFY(ocupadas(*m_banco, QStringLiteral("000003"), QStringLiteral("T")).isEmpty());

    // a load changed in the editor since the palette was drawn: the board is drawn again first
    escolhe(w->DBLookupComboBox4, QStringLiteral("000001"));
    w->PageControl1->setCurrentIndex(3);
    w->DBGrid4->setCurrentIndex(w->DBGrid4->model()->index(0, 0));
    msgs.responde({true});
    QTest::mouseClick(w->Button9, Qt::LeftButton);
    marca(*w, QStringLiteral("31"))->setChecked(true);
    QTest::mouseClick(botao(*w, 1), Qt::LeftButton);
    QVERIFY(msgs.ultimo().startsWith(QStringLiteral("Esta linha da paleta foi alterada ou excluída")));
    QVERIFY(ocupadas(*m_banco, QStringLiteral("000001"), QStringLiteral("M")).isEmpty());
    QCOMPARE(texto(*w, QStringLiteral("Label81")), QStringLiteral("HISTÓRIA"));
}

void TesteQuadroHorarios::edicaoDasCargas()
{
    Mensagens::Gravador msgs;
    auto w = abre();
    w->PageControl1->setCurrentIndex(3);
    // "Edita/Exclui" on the first row; "Exclui" answered No keeps it
    QTest::mouseClick(w->Button4, Qt::LeftButton);
    QVERIFY(w->SMFramePanel1->isVisible());
    QCOMPARE(w->DBEdit13->text(), QStringLiteral("1 ANO A"));
    QCOMPARE(w->DBEdit10->text(), QStringLiteral("ANA LIMA"));
    msgs.responde({false});
    QTest::mouseClick(w->Button9, Qt::LeftButton);
    QCOMPARE(msgs.ultimo(), QStringLiteral("Confirma a eliminação deste registro?"));
    QCOMPARE(w->DBGrid4->model()->rowCount(), 5);
    // Yes: gone from the list, and from the table when the window closes
    msgs.responde({true});
    QTest::mouseClick(w->Button9, Qt::LeftButton);
    QCOMPARE(w->DBGrid4->model()->rowCount(), 4);

    // "Nova": shift M; a load that is not a whole number from 0 to 25 is refused and not kept
    msgs.limpa();
    QTest::mouseClick(w->Button1, Qt::LeftButton);
    QCOMPARE(w->DBComboBox1->currentText(), QStringLiteral("M"));
    escolhe(w->DBLookupComboBox1, QStringLiteral("000003"));
    escolhe(w->DBLookupComboBox2, QStringLiteral("000004"));
    escolhe(w->DBLookupComboBox3, QStringLiteral("000002"));
    w->DBComboBox1->setCurrentIndex(w->DBComboBox1->findText(QStringLiteral("T")));
    emit w->DBComboBox1->activated(w->DBComboBox1->currentIndex());
    for (const char *ruim : {"26", "2,5", "-1", "x"}) {
        w->DBEdit20->clear();
        QTest::keyClicks(w->DBEdit20, QString::fromLatin1(ruim));
        QVERIFY(!w->Button8Click());
        QCOMPARE(msgs.ultimo(), QStringLiteral("O número de aulas semanais deve ser um número inteiro de 0 a 25."));
        QCOMPARE(w->DBGrid4->model()->rowCount(), 4);
    }
    w->DBEdit20->clear();
    QTest::keyClicks(w->DBEdit20, QStringLiteral("3"));
    w->DBCheckBox12->click();
    QTest::mouseClick(w->Button8, Qt::LeftButton);
    QCOMPARE(w->DBGrid4->model()->rowCount(), 5);
    // kept in the list's order (class, teacher, subject), with its names
    const int nova = w->linhaAtual();
    QCOMPARE(w->cargas().at(nova).turma, QStringLiteral("000003"));
    QCOMPARE(w->DBGrid4->model()->index(nova, 0).data().toString(), QStringLiteral("3 ANO C"));
    QCOMPARE(w->DBGrid4->model()->index(nova, 4).data().toInt(), 3);
    QCOMPARE(nova, 2); // after 1 ANO A's and 2 ANO B's rows, before DAVI's ARTES
    QCOMPARE(w->DBEdit12->text(), QStringLiteral("000003"));

    // a row read from the table moved to another shift: its stored row moves with it
    w->DBGrid4->setCurrentIndex(w->DBGrid4->model()->index(1, 0));
    QCOMPARE(w->DBEdit13->text(), QStringLiteral("2 ANO B"));
    w->DBComboBox1->setCurrentIndex(w->DBComboBox1->findText(QStringLiteral("N")));
    emit w->DBComboBox1->activated(w->DBComboBox1->currentIndex());
    QTest::mouseClick(w->Button5, Qt::LeftButton);
    QVERIFY(!w->SMFramePanel1->isVisible());
    QCOMPARE(w->DBEdit14->text(), QStringLiteral("N"));

    // closing saves the list under the year
    w->close();
    QVERIFY(!w->isVisible());
    QCOMPARE(linhas(*m_banco, QStringLiteral("select turma, professor, disciplina, naulas, auladupla, turno from "
                                             "profdisc where ano = 2026 order by turma, professor, disciplina, turno")),
             (QStringList{"000001/000002/000002/3/S/M", "000002/000001/000001/4/N/N", "000003/000003/000003/2/N/T",
                          "000003/000004/000002/3/S/T", "000003/000004/000003/2/N/T", "000004/000001/000001/2/N/I"}));
    QCOMPARE(m_banco->valor(QStringLiteral("select naulas from profdisc where ano = 2025")).toInt(), 9);

    // the palette of the next opening shows the new row under its class and shift
    w = abre();
    escolhe(w->DBLookupComboBox4, QStringLiteral("000003"));
    QCOMPARE(texto(*w, QStringLiteral("Label81")), QStringLiteral("HISTÓRIA"));
    QCOMPARE(botoesDaLinha(*w, 1), QStringLiteral("1 2 3"));
}

void TesteQuadroHorarios::duplicarEMontar()
{
    QVERIFY(
        executa(*m_banco, {QStringLiteral("insert into titemturma (Codigo, Turma, Disciplina, Disciplina1) values "
                                          "(1, '000002', '000002', 'HISTÓRIA'), (2, '000002', '000001', 'MATEMÁTICA'), "
                                          "(3, '000002', '000003', 'ARTES')"),
                           QStringLiteral("insert into tprofessorturmas (CodProfessor, CodTurma, CodDisciplina, ano) "
                                          "values ('000002', '000002', '000002', 2026)")}));
    Mensagens::Gravador msgs;
    const auto w = abre();
    w->PageControl1->setCurrentIndex(3);
    QTest::mouseClick(w->Button10, Qt::LeftButton);
    QVERIFY(w->SMFramePanel2->isVisible());
    QCOMPARE(w->SMFramePanel2->title(), QStringLiteral("DUPLICAR - PROFESSOR/DISCIPLINA/AULAS"));
    // neither class chosen, and the same class twice: refused
    QTest::mouseClick(w->Button7, Qt::LeftButton);
    QCOMPARE(msgs.ultimo(), QStringLiteral("Não pode ser a mesma turma matriz e destino!"));
    escolhe(w->DBLookupComboBox5, QStringLiteral("000001"));
    QTest::mouseClick(w->Button7, Qt::LeftButton); // only one chosen: nothing, no message
    QCOMPARE(msgs.textos().size(), 1);
    escolhe(w->DBLookupComboBox6, QStringLiteral("000001"));
    QTest::mouseClick(w->Button7, Qt::LeftButton);
    QCOMPARE(msgs.textos().size(), 2);
    QCOMPARE(w->cargas().size(), 5);
    // 1 ANO A's rows to 5 ANO E (integral); 2 ANO B's existing row keeps its load
    escolhe(w->DBLookupComboBox6, QStringLiteral("000005"));
    QTest::mouseClick(w->Button7, Qt::LeftButton);
    QCOMPARE(w->cargas().size(), 7);
    QStringList novas;
    for (const auto &l : w->cargas())
        if (l.turma == u"000005")
            novas << l.professor + u'/' + l.disciplina + u'/' + l.turno + u'/' + QString::number(l.naulas.value_or(-1));
    QCOMPARE(novas, (QStringList{"000001/000001/I/2", "000002/000002/I/3"}));
    QTest::mouseClick(w->BitBtn6, Qt::LeftButton);
    QVERIFY(!w->SMFramePanel2->isVisible());

    // "Montar (Grade)": no class chosen, then 2 ANO B from its curriculum
    msgs.limpa();
    QTest::mouseClick(w->Button11, Qt::LeftButton);
    QCOMPARE(w->SMFramePanel3->title(), QStringLiteral("MONTAR DISCIPLINAS NA TURNA PELA GRADE"));
    QTest::mouseClick(w->Button12, Qt::LeftButton);
    QCOMPARE(msgs.ultimo(), QStringLiteral("Turma não identificada!"));
    escolhe(w->DBLookupComboBox8, QStringLiteral("000002"));
    QTest::mouseClick(w->Button12, Qt::LeftButton);
    QTest::mouseClick(w->Button12, Qt::LeftButton); // twice: nothing more
    novas.clear();
    for (const auto &l : w->cargas())
        if (l.turma == u"000002")
            novas << l.professor + u'/' + l.disciplina + u'/' + l.turno + u'/' + QString::number(l.naulas.value_or(-1));
    // ARTES has no teacher in 2 ANO B; MATEMÁTICA kept its load; HISTÓRIA has none yet
    QCOMPARE(novas, (QStringList{"000001/000001/M/4", "000002/000002/M/-1"}));
    QCOMPARE(msgs.textos().size(), 1);
    // on the palette it shows its subject without buttons
    escolhe(w->DBLookupComboBox4, QStringLiteral("000002"));
    QCOMPARE(texto(*w, QStringLiteral("Label82")), QStringLiteral("HISTÓRIA"));
    QCOMPARE(botoesDaLinha(*w, 2), QString());
}

void TesteQuadroHorarios::gravacaoQueFalhaMantemAJanela()
{
    QVERIFY(m_banco->exec(QStringLiteral(
        "create trigger profdisc_recusa before update on profdisc for each row "
        "begin if new.naulas = 7 then signal sqlstate '45000' set message_text = 'carga recusada'; end if; end")));
    Mensagens::Gravador msgs;
    const auto w = abre();
    w->PageControl1->setCurrentIndex(3);
    QTest::mouseClick(w->Button4, Qt::LeftButton);
    w->DBEdit20->clear();
    QTest::keyClicks(w->DBEdit20, QStringLiteral("7"));
    QTest::mouseClick(w->Button5, Qt::LeftButton);
    w->close();
    // the database's message; the window stays with its loads, nothing stored
    QVERIFY2(msgs.ultimo().contains(QStringLiteral("carga recusada")), qPrintable(msgs.ultimo()));
    QVERIFY(w->isVisible());
    QCOMPARE(w->cargas().first().naulas, std::optional<int>(7));
    QCOMPARE(m_banco
                 ->valor(QStringLiteral("select naulas from profdisc where ano = 2026 and turma = '000001' "
                                        "and professor = '000001'"))
                 .toInt(),
             2);
    QVERIFY(m_banco->exec(QStringLiteral("drop trigger profdisc_recusa")));
    w->close();
    QVERIFY(!w->isVisible());
    QCOMPARE(m_banco
                 ->valor(QStringLiteral("select naulas from profdisc where ano = 2026 and turma = '000001' "
                                        "and professor = '000001'"))
                 .toInt(),
             7);
}

void TesteQuadroHorarios::registroEVisualizador()
{
    RegistraJanelasHorarios();
    QVERIFY(RegistroJanelas::existe(QStringLiteral("TF_QuadroHorarios")));
    // a viewer sees the timetable and changes nothing
    Contexto().TipoUsuario = QStringLiteral("V");
    Dataset::defineSomenteLeituraGeral(true);
    Mensagens::Gravador msgs;
    const auto w = abre();
    QCOMPARE(m_banco->valor(QStringLiteral("select count(*) from quadro")).toInt(), 0);
    QVERIFY(!w->BitBtn5->isEnabled());
    QVERIFY(!w->Button1->isEnabled());
    QVERIFY(!w->marcas[0]->isEnabled());
    w->close();
    QVERIFY(!w->isVisible());
    QCOMPARE(m_banco->valor(QStringLiteral("select count(*) from profdisc")).toInt(), 7);
}

QTEST_MAIN(TesteQuadroHorarios)
#include "tst_quadrohorarios.moc"
