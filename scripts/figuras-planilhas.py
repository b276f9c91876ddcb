#!/usr/bin/env python3
"""Draws the two sample header pictures of the material and school-meals sheets
(imagens/planilha-esquerda.png, imagens/planilha-direita.png): a shield with an open book and
a round seal with a star. An installation replaces them with its own (padroes.ini names them)."""
import math
import os
import struct
import sys
import zlib

LADO = 300


def png(caminho, pixel):
    linhas = bytearray()
    for y in range(LADO):
        linhas.append(0)
        for x in range(LADO):
            # four samples per pixel smooth the edges
            soma = [0, 0, 0, 0]
            for dy in (0.25, 0.75):
                for dx in (0.25, 0.75):
                    c = pixel((x + dx) / LADO, (y + dy) / LADO)
                    for i in range(4):
                        soma[i] += c[i]
            linhas.extend(int(v / 4) for v in soma)

    def bloco(tipo, dados):
        return struct.pack(">I", len(dados)) + tipo + dados + struct.pack(">I", zlib.crc32(tipo + dados))

    with open(caminho, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(bloco(b"IHDR", struct.pack(">IIBBBBB", LADO, LADO, 8, 6, 0, 0, 0)))
        f.write(bloco(b"IDAT", zlib.compress(bytes(linhas), 9)))
        f.write(bloco(b"IEND", b""))


TRANSPARENTE = (255, 255, 255, 0)
AZUL = (28, 64, 140, 255)
BRANCO = (255, 255, 255, 255)
VERDE = (30, 120, 60, 255)
AMARELO = (235, 180, 30, 255)


def escudo(x, y):
    # the shield: straight top and sides, a round point at the bottom
    def dentro(x, y, m):
        if y < 0.08 + m or x < 0.12 + m or x > 0.88 - m:
            return False
        if y < 0.55:
            return True
        r = 0.38 - m
        return (x - 0.5) ** 2 / r ** 2 + (y - 0.55) ** 2 / (0.37 - m) ** 2 <= 1

    if not dentro(x, y, 0):
        return TRANSPARENTE
    if not dentro(x, y, 0.03):
        return AZUL
    # the open book: two pages bent down to the spine
    dx = abs(x - 0.5)
    topo = 0.36 + 0.08 * dx / 0.26
    if 0.015 < dx < 0.26 and topo < y < topo + 0.26:
        # lines of text on the pages
        if 0.05 < dx < 0.22 and int((y - topo) / 0.045) % 2 == 1 and (y - topo) < 0.22:
            return AZUL
        return BRANCO
    return (210, 225, 245, 255)


def estrela(x, y, raio_ext, raio_int):
    ang = math.atan2(x, -y)
    r = math.hypot(x, y)
    setor = (ang % (2 * math.pi / 5)) / (2 * math.pi / 5)
    t = abs(setor - 0.5) * 2  # 0 at a notch, 1 at a point
    limite = raio_int + (raio_ext - raio_int) * t
    return r <= limite


def selo(x, y):
    cx, cy = x - 0.5, y - 0.5
    r = math.hypot(cx, cy)
    if r > 0.47:
        return TRANSPARENTE
    if r > 0.41:
        return VERDE
    if r > 0.39:
        return BRANCO
    if estrela(cx, cy, 0.28, 0.12):
        return AMARELO
    return VERDE if r > 0.36 else (230, 242, 232, 255)


def main():
    pasta = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "imagens")
    os.makedirs(pasta, exist_ok=True)
    png(os.path.join(pasta, "planilha-esquerda.png"), escudo)
    png(os.path.join(pasta, "planilha-direita.png"), selo)


if __name__ == "__main__":
    main()
