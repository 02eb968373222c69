"""The extension installed for every user (unopkg add --shared), as root
installs it: after the tests of one user's install, which must not run
beside it."""

import pytest

import office
import steamcalc
from test_calc import check_cases, write_cases


def test_installed_for_every_user_with_shared(oxt, batch, folder):
    if not office.is_root():
        pytest.skip("unopkg add --shared needs root")
    profile = folder / "profile"
    office.user_folder(profile)
    if office.installed(profile, shared=True):
        pytest.skip("steamcalc is already installed for every user here; left as it is")
    office.install(profile, oxt, shared=True)
    try:
        with office.Office.start(profile) as shared:
            doc = shared.new_sheet()
            sheet = doc.Sheets.getByIndex(0)
            rows = [(name, [100.0] * len(info.arguments))
                    for name, info in steamcalc.FUNCTIONS.items()]
            write_cases(sheet, rows)
            doc.calculateAll()
            wrong, _ = check_cases(sheet, rows, batch(rows))
            doc.close(True)
    finally:
        office.remove(profile, shared=True)
    assert not office.installed(profile, shared=True)
    assert not wrong, "\n".join(wrong)
