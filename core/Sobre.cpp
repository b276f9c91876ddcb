/*
 * Builds two windows in code, the about window and the terms of use, which differ in how long they
 * live. MostraSobre creates TF_Sobre once and then shows the same object again, since its close
 * button only hides it. The terms button makes a fresh TF_Termos at each click, and that window
 * deletes itself when closed. The globals F_Sobre and F_Termos are set by the constructors and
 * cleared by the destructors, so other code can test them for null.
 */
#include "Sobre.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

TF_Sobre *F_Sobre = nullptr;
TF_Termos *F_Termos = nullptr;

namespace {

QLabel *titulo(const QString &texto, QWidget *pai)
{
    auto *l = new QLabel(texto, pai);
    QFont f = l->font();
    f.setBold(true);
    // The size is relative to the label's own font, so the heading grows with it: 10 points become
    // 16.
    f.setPointSizeF(f.pointSizeF() * 1.6);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// One entry is one line of the memo: the text is broken here by hand, and the constructor joins
// the entries with line breaks.
const char *const kDescricao[] = {"O Sorvanteca é um ",
                                  "programa de computador que ",
                                  "gerencia de forma prática e ",
                                  "econômica a Escola, com o ",
                                  "controle de alunos, matrículas, ",
                                  "lançamento de notas, emissão ",
                                  "de boletins, etc"};

const char *const kTermos =
    "<h3>Termos de Uso</h3>"
    "<p>O Sorvanteca é licenciado para uso na gestão das escolas da rede municipal que o adotou. "
    "Ao utilizar o programa, o usuário concorda com estes termos.</p>"
    "<ol>"
    "<li>O acesso é pessoal: cada usuário entra com o seu nome e a sua senha e responde pelo que registra.</li>"
    "<li>Os dados de alunos, responsáveis e servidores são pessoais e só podem ser usados para os fins "
    "da escola, conforme a legislação de proteção de dados pessoais.</li>"
    "<li>As cópias de segurança do banco de dados são de responsabilidade da escola.</li>"
    "<li>O programa é fornecido no estado em que se encontra; o mantenedor não responde por perdas "
    "decorrentes de uso indevido, falhas de equipamento ou falta de cópias de segurança.</li>"
    "<li>É vedada a cópia, a venda ou a distribuição do programa fora da rede que o adotou.</li>"
    "</ol>";

} // namespace

TF_Sobre::TF_Sobre(QWidget *pai) : TJanela(pai)
{
    F_Sobre = this;
    setObjectName(QStringLiteral("F_Sobre"));
    setWindowTitle(QStringLiteral("Sobre"));

    auto *geral = new QVBoxLayout(this);
    geral->addWidget(titulo(QStringLiteral("Sistema de"), this));
    geral->addWidget(titulo(QStringLiteral("Gerenciamento Escolar"), this));

    auto *meio = new QHBoxLayout;
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setFixedSize(96, 96);
    // The picture is the application's window icon, which must be set before this window is built,
    // as it is read only once.
    Image1->setPixmap(QApplication::windowIcon().pixmap(96, 96));
    meio->addWidget(Image1, 0, Qt::AlignTop);

    auto *direita = new QVBoxLayout;
    auto *caixa = new QGroupBox(this);
    auto *lc = new QVBoxLayout(caixa);
    // SORVANTECA_VERSAO has to expand to a plain string literal, because QStringLiteral joins a
    // prefix to it at compile time.
    LabelDireitos = new QLabel(QStringLiteral("Sorvanteca - versão ") + QStringLiteral(SORVANTECA_VERSAO)
                                   + QStringLiteral("\nTodos os direitos reservados ao mantenedor do programa.\n"
                                                    "Proibida a reprodução ou distribuição sem autorização."),
                               caixa);
    LabelDireitos->setObjectName(QStringLiteral("LabelDireitos"));
    LabelDireitos->setWordWrap(true);
    lc->addWidget(LabelDireitos);
    direita->addWidget(caixa);

    MemoDescricao = new QPlainTextEdit(this);
    MemoDescricao->setObjectName(QStringLiteral("MemoDescricao"));
    MemoDescricao->setReadOnly(true);
    MemoDescricao->setAccessibleName(QStringLiteral("Descrição do sistema"));
    QStringList linhas;
    for (const char *l : kDescricao)
        linhas << QString::fromUtf8(l);
    MemoDescricao->setPlainText(linhas.join(u'\n'));
    direita->addWidget(MemoDescricao);
    meio->addLayout(direita, 1);
    geral->addLayout(meio, 1);

    auto *botoes = new QHBoxLayout;
    BtTermos = new QPushButton(QStringLiteral("Termos de Uso"), this);
    BtTermos->setObjectName(QStringLiteral("BtTermos"));
    // Keeps Enter from opening the terms: a QDialog may take an auto-default button as its default
    // one, and BtFechar is left for that.
    BtTermos->setAutoDefault(false);
    BtFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BtFechar->setObjectName(QStringLiteral("BtFechar"));
    botoes->addStretch();
    botoes->addWidget(BtTermos);
    botoes->addWidget(BtFechar);
    geral->addLayout(botoes);

    connect(BtTermos, &QPushButton::clicked, this, &TF_Sobre::BtTermosClick);
    // reject() hides the dialog; the window is kept.
    connect(BtFechar, &QPushButton::clicked, this, &QDialog::reject);
}

TF_Sobre::~TF_Sobre()
{
    // Clears the global only when it still names this object, since a second instance would have
    // taken it over in its constructor.
    if (F_Sobre == this)
        F_Sobre = nullptr;
}

void TF_Sobre::BtTermosClick()
{
    // No pointer is kept here: show() returns at once and WA_DeleteOnClose frees the window later.
    auto *termos = new TF_Termos(this);
    termos->show();
}

TF_Termos::TF_Termos(QWidget *pai) : TJanela(pai)
{
    F_Termos = this;
    setObjectName(QStringLiteral("F_Termos"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Termos de Uso"));
    resize(560, 420);

    auto *geral = new QVBoxLayout(this);
    TextoTermos = new QTextBrowser(this);
    TextoTermos->setObjectName(QStringLiteral("TextoTermos"));
    TextoTermos->setAccessibleName(QStringLiteral("Termos de uso"));
    TextoTermos->setHtml(QString::fromUtf8(kTermos));
    geral->addWidget(TextoTermos, 1);
    BtOk = new QPushButton(QStringLiteral("Ok"), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    geral->addWidget(BtOk, 0, Qt::AlignRight);
    // accept() goes through QDialog::done(), which deletes the window because WA_DeleteOnClose is
    // set.
    connect(BtOk, &QPushButton::clicked, this, &QDialog::accept);
}

TF_Termos::~TF_Termos()
{
    if (F_Termos == this)
        F_Termos = nullptr;
}

TF_Sobre *MostraSobre(QWidget *pai)
{
    // The constructor stores the new object in F_Sobre, so the result of new is not needed. pai
    // counts only on the call that creates the window.
    if (!F_Sobre)
        new TF_Sobre(pai);
    F_Sobre->show();
    F_Sobre->raise();
    return F_Sobre;
}
