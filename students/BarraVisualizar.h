#pragma once
#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

// The bottom bar of a print window: "Visualizar" and "Fechar" at the right; Fechar closes the
// window. The caller connects Visualizar.
inline void BarraVisualizar(QDialog *janela, QBoxLayout *raiz, QPushButton *&visualizar, QPushButton *&fechar)
{
    auto *barra = new QHBoxLayout;
    barra->addStretch(1);
    visualizar = new QPushButton(QStringLiteral("Visualizar"), janela);
    visualizar->setObjectName(QStringLiteral("BtVisualizar"));
    fechar = new QPushButton(QStringLiteral("Fechar"), janela);
    fechar->setObjectName(QStringLiteral("BtFechar"));
    barra->addWidget(visualizar);
    barra->addWidget(fechar);
    raiz->addLayout(barra);
    QObject::connect(fechar, &QPushButton::clicked, janela, &QDialog::close);
}
