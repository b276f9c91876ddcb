/*
 * Lets the user edit the fixed parts of the class-council minutes and writes them, with the
 * students of the working year between preamble and closing, to a new document. One press runs the
 * whole path: read the students, turn them into lines, join the text, build the document, find a
 * free file name, write and announce it. A failure at the read or the write stops the path there,
 * with the message shown.
 */
#include "AtaConselho.h"

#include "Contexto.h"
#include "DocumentoOdt.h"
#include "ListaImpressa.h"
#include "Mensagens.h"
#include "PastaDocumentos.h"

#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

// A name of the documents folder that no file has yet: "Ata do Conselho de Classe 2026.odt",
// then "... 2026 (2).odt" and on, so that each press leaves a document of its own.
QString arquivoNovo(const QString &base, QString *erro)
{
    // With one file already there, n = 1 fails the test and n = 2 gives "... (2).odt". An empty
    // path ends the search as well and is returned as it is; the caller tests for it and shows
    // *erro.
    for (int n = 1;; ++n) {
        const QString nome = n == 1 ? base + QStringLiteral(".odt") : QStringLiteral("%1 (%2).odt").arg(base).arg(n);
        const QString caminho = PastaDocumentos::arquivo(nome, erro);
        if (caminho.isEmpty() || !QFileInfo::exists(caminho))
            return caminho;
    }
}

} // namespace

TF_AtaConselho::TF_AtaConselho(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("F_AtaConselho"));
    setWindowTitle(QStringLiteral("Ata do Conselho de Classe"));

    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    auto rotulo = [this](const QString &texto, QWidget *campo) {
        auto *l = new QLabel(texto, this);
        l->setBuddy(campo);
        campo->setAccessibleName(texto);
        return l;
    };

    // The default texts go in once, at construction. Setting them at each showing would wipe what
    // the user typed.
    Edit1 = new QLineEdit(AtaConselho::TituloPadrao(), this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    form->addRow(rotulo(QStringLiteral("Título"), Edit1), Edit1);

    // the school's name as its record has it
    Edit2 = new QLineEdit(AtaConselho::SubtituloPadrao(ListaImpressa::escola(db()).Empresa), this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    form->addRow(rotulo(QStringLiteral("Sub-título"), Edit2), Edit2);

    Memo1 = new QPlainTextEdit(AtaConselho::PreambuloPadrao(), this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setMinimumHeight(200);
    form->addRow(rotulo(QStringLiteral("Preâmbulo"), Memo1), Memo1);

    Memo2 = new QPlainTextEdit(AtaConselho::RodapePadrao(), this);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Memo2->setMinimumHeight(100);
    form->addRow(rotulo(QStringLiteral("Rodapé"), Memo2), Memo2);
    for (QPlainTextEdit *m : {Memo1, Memo2})
        m->setTabChangesFocus(true); // Enter keeps its line break; Tab moves on
    layout->addLayout(form, 1);

    auto *barra = new QHBoxLayout;
    barra->addStretch();
    BitBtn1 = new QPushButton(QStringLiteral("Visualizar"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setToolTip(QStringLiteral("Visualiza o Relatório"));
    BitBtn2 = new QPushButton(QStringLiteral("Fechar"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setToolTip(QStringLiteral("Volta a Tela Inicial"));
    // Qt makes the push buttons of a dialog autoDefault, so Enter in the title would press one of
    // them; with that off, it does not write a document by accident.
    for (QPushButton *b : {BitBtn1, BitBtn2}) {
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    layout->addLayout(barra);
    resize(780, 560);

    connect(BitBtn1, &QPushButton::clicked, this, &TF_AtaConselho::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
}

bool TF_AtaConselho::BitBtn1Click()
{
    // Cleared before anything can fail, so an early return leaves arquivoGravado() empty.
    m_arquivo.clear();
    const int ano = Contexto().AnoBase;
    QString erro;
    TblAlunos = AtaConselho::CarregaAlunosConselho(db(), ano, &erro);
    if (!erro.isEmpty()) {
        // minutes without the students that could not be read would pass for complete ones
        Mensagens::erro(erro, this);
        return false;
    }
    Memo3 = AtaConselho::ListaAlunos(TblAlunos);
    // With preamble "A", students "B" and "C" and closing "D", Memo4 is four lines, A to D.
    // MemoTexto is made from the same parts, and it is the one that goes into the document.
    Memo4 = QStringList{Memo1->toPlainText(), Memo3.join(u'\n'), Memo2->toPlainText()}.join(u'\n');
    MemoTexto = AtaConselho::TextoUnico(Memo1->toPlainText(), Memo3, Memo2->toPlainText());

    const std::unique_ptr<QTextDocument> doc = AtaConselho::Documento(Edit1->text(), Edit2->text(), MemoTexto);
    const QString arquivo = arquivoNovo(QStringLiteral("Ata do Conselho de Classe %1").arg(ano), &erro);
    if (arquivo.isEmpty() || !DocumentoOdt::grava(*doc, arquivo, &erro)) {
        Mensagens::erro(erro, this);
        return false;
    }
    // Set after the write succeeded and before the announcement, so the path kept here is that of
    // a file already written.
    m_arquivo = arquivo;
    PastaDocumentos::anuncia(PastaDocumentos::Tipo::Documento, arquivo, this);
    return true;
}
