; The Windows installer (makensis; tools/cross-build.sh windows defines VERSION, STAGE, the zip's
; folder, ICON and OUT, and writes the file lists it includes). Per user, with no administrator:
; the game goes into the user's programs folder with a Start-menu entry and an uninstaller.
; Installing over an older version replaces the game's files in place; the settings and best
; wins live in %APPDATA%\vortanix and are never touched, nor is anything the player saved in
; the game's folder.
; A 64-bit installer, like the game (and wine runs it without its 32-bit part).
Target amd64-unicode
!include "MUI2.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vortanix"

Name "Vortanix"
OutFile "${OUT}"
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Vortanix"
InstallDirRegKey HKCU "Software\Vortanix" "InstallDir"
SetCompressor /SOLID lzma

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Vortanix"
VIAddVersionKey "CompanyName" "Vortanix developers"
VIAddVersionKey "FileDescription" "Vortanix setup"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "MIT licence"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\vortanix.exe"
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Section "Vortanix"
  SetOutPath "$INSTDIR"
  !include "${STAGE}.install.nsh"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; The Start-menu entry starts the game in its folder, where F12 screenshots land.
  CreateShortCut "$SMPROGRAMS\Vortanix.lnk" "$INSTDIR\vortanix.exe"
  WriteRegStr HKCU "Software\Vortanix" "InstallDir" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Vortanix"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Vortanix developers"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\vortanix.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The uninstaller runs from a copy of itself in the temporary folder: the game's folder is the
; one the installer noted.
Function un.onInit
  ReadRegStr $0 HKCU "Software\Vortanix" "InstallDir"
  StrCmp $0 "" +2
  StrCpy $INSTDIR $0
FunctionEnd

; Exactly what the installer put in place: the folder goes only when nothing of the player's
; is left in it.
Section "Uninstall"
  !include "${STAGE}.uninstall.nsh"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\Vortanix.lnk"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
  DeleteRegKey HKCU "Software\Vortanix"
SectionEnd
