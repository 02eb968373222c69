#!/bin/sh
# A tour of the command-line tool (steamcalc on PATH: make install).
steamcalc pSat 100
steamcalc tSat 22.115 --digits 7
steamcalc h_tp 500 10
steamcalc h_tp 900 10 || echo "exit status $?"
steamcalc state p=16.5 h=3404.75 | head -9   # the first of its properties
steamcalc table h_tp t=300,500 p=1 --digits 6 --decimal-comma
printf 'pSat 100\nt_ph 1, 3000\n' | steamcalc batch
# A spreadsheet's export: ';' between the cells, decimal commas, a header.
steamcalc batch --header --digits 6 "$(dirname "$0")/readings.csv"
