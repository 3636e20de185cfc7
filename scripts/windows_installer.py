"""The installer's source (WiX 3 syntax, for wixl) for a program folder.

A per-user installation: %LOCALAPPDATA%\\Programs\\Varnel, a folder its user can write, since job
files are saved beside the program; no administrator is needed. A Start menu shortcut "Varnel"
starts the configurator with the program folder as its working folder. A newer installer replaces
an older one in place (a major upgrade). Windows Installer touches only the files it installed, so
the user's engine Varnel.exe, job files, logs and outputs in the folder stay through an upgrade and
an uninstall; a folder itself goes only when it is left empty.

File sources are relative to the program folder: wixl runs there.
"""

import os
import uuid
from xml.sax.saxutils import quoteattr

# Fixed for the product's whole life: it ties every version's installer to the ones before it.
UPGRADE_CODE = "8C6A3E52-5F0B-4C39-9B1E-3E7D2A41B6C4"
# Component GUIDs are derived from what a component installs, so they stay the same across builds.
COMPONENT_NAMESPACE = uuid.UUID(UPGRADE_CODE)


def component_guid(key):
    return str(uuid.uuid5(COMPONENT_NAMESPACE, key)).upper()


def product_code(version):
    """One product code per version: installing a build of the same version again is refused
    ("another version of this product is already installed") rather than put beside the first."""
    return component_guid("product " + version)


class Tree:
    """The files to install, grouped by folder; each folder with its installer identifier."""

    def __init__(self, files):
        self.folders = {"": "INSTALLDIR"}
        self.files = {"": []}
        for name in files:
            parts = name.split("/")
            for depth in range(1, len(parts)):
                folder = "/".join(parts[:depth])
                if folder not in self.folders:
                    self.folders[folder] = f"Folder{len(self.folders):03d}"
                    self.files[folder] = []
            self.files["/".join(parts[:-1])].append(name)

    def children(self, folder):
        prefix = folder + "/" if folder else ""
        return [f for f in self.folders if f and f.startswith(prefix) and "/" not in f[len(prefix):]]


def registry_key_path(product, name):
    """A per-user component keeps its key path in HKCU, where Windows Installer can tell whether it
    is installed for this user."""
    key = quoteattr("Software\\" + product["name"] + "\\Installer")
    return f'<RegistryValue Root="HKCU" Key={key} Name="{name}" Type="integer" Value="1" KeyPath="yes"/>'


def folder_removal(product, folder_id, path, indent):
    """Removes the folder at uninstall when nothing but what was installed lay in it. The
    component is named after the folder's path, which, unlike its identifier, stays the same."""
    key = "folder " + path
    return [f'{indent}<Component Id="Remove{folder_id}" Guid="{component_guid(key)}" Win64="yes">',
            f'{indent}  <RemoveFolder Id="Remove{folder_id}" On="uninstall"/>',
            f"{indent}  {registry_key_path(product, key)}",
            f"{indent}</Component>"]


def folder_content(product, tree, folder, components, indent):
    lines = []
    for name in tree.files[folder]:
        component = f"File{len(components):03d}"
        components.append(component)
        lines += [f'{indent}<Component Id="{component}" Guid="{component_guid(name.lower())}" Win64="yes">',
                  f'{indent}  <File Id="{component}" Name={quoteattr(os.path.basename(name))} '
                  f'Source={quoteattr(name)} KeyPath="yes"/>',
                  f"{indent}</Component>"]
    folder_id = tree.folders[folder]
    components.append(f"Remove{folder_id}")
    lines += folder_removal(product, folder_id, "/".join(filter(None, ["Varnel", folder])), indent)
    for child in tree.children(folder):
        lines.append(f'{indent}<Directory Id="{tree.folders[child]}" Name={quoteattr(os.path.basename(child))}>')
        lines += folder_content(product, tree, child, components, indent + "  ")
        lines.append(f"{indent}</Directory>")
    return lines


def start_menu(product, components):
    components.append("StartMenu")
    return f"""      <Directory Id="ProgramMenuFolder">
        <Component Id="StartMenu" Guid="{component_guid('start menu')}" Win64="yes">
          <Shortcut Id="StartMenuShortcut" Name={quoteattr(product['name'])}
                    Description={quoteattr(product['description'])}
                    Target="[INSTALLDIR]{product['configurator']}" WorkingDirectory="INSTALLDIR"/>
          {registry_key_path(product, "start menu")}
        </Component>
      </Directory>"""


def installer_source(product, icon, files):
    """The .wxs text that installs `files` (paths relative to the program folder, with "/")."""
    tree = Tree(files)
    components = []
    program = "\n".join(folder_content(product, tree, "", components, "            "))
    programs_removal = "\n".join(folder_removal(product, "LocalPrograms", "Programs", "          "))
    menu = start_menu(product, components)
    components.append("RemoveLocalPrograms")
    refs = "\n".join(f'      <ComponentRef Id="{c}"/>' for c in components)
    name, version, publisher = (quoteattr(product[k]) for k in ("name", "version", "publisher"))
    downgrade = quoteattr(f"A newer version of {product['name']} is already installed.")
    return f"""<?xml version="1.0" encoding="utf-8"?>
<Wix xmlns="http://schemas.microsoft.com/wix/2006/wi">
  <Product Id="{product_code(product['version'])}" Name={name} Version={version} Manufacturer={publisher} Language="1033"
           UpgradeCode="{UPGRADE_CODE}">
    <Package InstallerVersion="500" Compressed="yes" InstallScope="perUser"
             Description={quoteattr(product['name'] + ' ' + product['version'])} Manufacturer={publisher}/>
    <MajorUpgrade DowngradeErrorMessage={downgrade}/>
    <MediaTemplate EmbedCab="yes"/>
    <Icon Id="varnel.ico" SourceFile={quoteattr(icon)}/>
    <Property Id="ARPPRODUCTICON" Value="varnel.ico"/>
    <Property Id="ARPNOMODIFY" Value="1"/>
    <Directory Id="TARGETDIR" Name="SourceDir">
      <Directory Id="LocalAppDataFolder">
        <Directory Id="LocalPrograms" Name="Programs">
          <Directory Id="INSTALLDIR" Name={name}>
{program}
          </Directory>
{programs_removal}
        </Directory>
      </Directory>
{menu}
    </Directory>
    <Feature Id="Program" Title={name} Level="1">
{refs}
    </Feature>
  </Product>
</Wix>
"""
